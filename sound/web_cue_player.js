// The page's side of the browser's cue player (web_cue_player.cpp), linked
// in with --js-library: the one Web Audio output all cues share, and each
// cue's fetch, decoding and start. Nothing here waits.

addToLibrary({
    // The one output all cues share, the handlers that begin it, and how a
    // decoded cue starts: from its beginning, its first `maxSeconds`, unless its
    // press is more than `boundMs` ago.
    parking_web_output: function(boundMs, maxSeconds) {
        if (Module.parkingCues)
            return;
        var audio = function() {
            if (!Module.parkingContext) {
                var Context = window.AudioContext || window.webkitAudioContext;
                if (!Context)
                    return null;
                Module.parkingContext = new Context();
            }
            return Module.parkingContext;
        };
        var start = function(cue, pressedAt) {
            cue.pressedAt = -1;
            if (performance.now() - pressedAt > boundMs)
                return;
            if (cue.source)
                cue.source.stop();
            var output = audio();
            var source = output.createBufferSource();
            source.buffer = cue.buffer;
            source.connect(output.destination);
            source.onended = function() {
                if (cue.source === source)
                    cue.source = null;
            };
            source.start(0, 0, Math.min(cue.buffer.duration, maxSeconds));
            cue.source = source;
            // An output the browser has not let begin within the bound gives the
            // cue up, rather than play it long after its press.
            setTimeout(function() {
                if (output.state != "running" && cue.source === source) {
                    source.stop();
                    cue.source = null;
                }
            }, boundMs);
        };
        Module.parkingCues = {next : 1, entries : {}, decoded : {}, audio : audio, start : start};
        var begin = function() {
            var output = audio();
            if (output && output.state != "running")
                output.resume();
        };
        ["pointerdown", "pointerup", "touchend", "mousedown", "click", "keydown", "keyup"].forEach(function(type) {
            window.addEventListener(type, begin, true);
        });
    },

    // Starts fetching and decoding the file at `url`; returns the cue's number.
    parking_web_open: function(url, maxBytes) {
        var cues = Module.parkingCues;
        var id = cues.next++;
        var entry = {buffer : null, why : "", pressedAt : -1, source : null};
        cues.entries[id] = entry;
        var address = UTF8ToString(url);
        // Each file is fetched and decoded once a visit and kept; the page's
        // service worker answers from its kept copy.
        var decoded = cues.decoded[address];
        if (!decoded) {
            decoded = fetch(address)
                .then(function(response) {
                    if (!response.ok)
                        throw new Error(address + " answered " + response.status + " " + response.statusText);
                    return response.arrayBuffer();
                })
                .then(function(data) {
                    if (data.byteLength > maxBytes)
                        throw new Error("larger than a cue (" + data.byteLength + " bytes)");
                    var output = cues.audio();
                    if (!output)
                        throw new Error("this browser has no Web Audio");
                    return new Promise(function(done, refused) { output.decodeAudioData(data, done, refused); });
                });
            cues.decoded[address] = decoded;
            // A file that could not be had is asked for again at the next cue.
            decoded.catch(function() { delete cues.decoded[address]; });
        }
        decoded
            .then(function(buffer) {
                entry.buffer = buffer;
                if (entry.pressedAt >= 0 && cues.entries[id] === entry)
                    cues.start(entry, entry.pressedAt);
            })
            .catch(function(error) { entry.why = "refused: " + (error && error.message ? error.message : "it is no sound the browser decodes"); });
        return id;
    },
    parking_web_open__deps: ['$UTF8ToString'],

    // Plays the cue from its start, now or when it is decoded; 0 with the reason
    // in `why` where it cannot be.
    parking_web_sound: function(id, why, whySize) {
        var cues = Module.parkingCues;
        var entry = cues.entries[id];
        if (entry.why) {
            stringToUTF8(entry.why, why, whySize);
            return 0;
        }
        if (entry.buffer)
            cues.start(entry, performance.now());
        else
            entry.pressedAt = performance.now();
        return 1;
    },
    parking_web_sound__deps: ['$stringToUTF8'],

    parking_web_stop: function(id) {
        var entry = Module.parkingCues.entries[id];
        entry.pressedAt = -1;
        if (entry.source) {
            entry.source.stop();
            entry.source = null;
        }
    },

    parking_web_close: function(id) {
        var entry = Module.parkingCues.entries[id];
        if (entry && entry.source)
            entry.source.stop();
        delete Module.parkingCues.entries[id];
    },
});
