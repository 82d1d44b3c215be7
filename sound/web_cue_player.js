// The page's side of the browser's cue output (web_cue_player.cpp), linked
// in with --js-library: one Web Audio output, each cue file's fetch and
// decoding, once a visit, and the opened cue's start by its deadline.
// Nothing here waits.

addToLibrary({
    // The output, made at the first use, and the handlers that begin it at
    // each press: a browser lets a page's sound start only in answer to the
    // user.
    parking_web_output: function(maxSeconds) {
        if (Module.parkingCues)
            return;
        var cues = Module.parkingCues = {
            kept : {},       // address -> {buffer, why}, fetched and decoded or refused
            current : null,  // the opened cue's address
            due : -1,        // when the opened cue must have begun, while it waits for its decoding
            source : null,   // what plays
            maxSeconds : maxSeconds,
        };
        cues.audio = function() {
            if (!cues.context) {
                var Context = window.AudioContext || window.webkitAudioContext;
                if (!Context)
                    return null;
                cues.context = new Context();
            }
            return cues.context;
        };
        cues.stop = function() {
            cues.due = -1;
            if (cues.source) {
                cues.source.stop();
                cues.source = null;
            }
        };
        // Plays the opened, decoded cue from its start, unless `due` has passed;
        // an output the browser has not let begin by then gives it up.
        cues.start = function(due) {
            cues.stop();
            var buffer = cues.kept[cues.current].buffer;
            if (performance.now() > due)
                return;
            var output = cues.audio();
            var source = output.createBufferSource();
            source.buffer = buffer;
            source.connect(output.destination);
            source.onended = function() {
                if (cues.source === source)
                    cues.source = null;
            };
            source.start(0, 0, Math.min(buffer.duration, cues.maxSeconds));
            cues.source = source;
            setTimeout(function() {
                if (output.state != "running" && cues.source === source)
                    cues.stop();
            }, Math.max(due - performance.now(), 0));
        };
        var begin = function() {
            var output = cues.audio();
            if (output && output.state != "running")
                output.resume();
        };
        ["pointerdown", "pointerup", "touchend", "mousedown", "click", "keydown", "keyup"].forEach(function(type) {
            window.addEventListener(type, begin, true);
        });
    },

    // Makes the file at `url` the opened cue, fetched and decoded now where
    // this visit has not yet done so, or where its last fetch failed; 0, with
    // the reason in `why`, where the browser cannot play it at all.
    parking_web_open: function(url, maxBytes, why, whySize) {
        var cues = Module.parkingCues;
        cues.stop();
        cues.current = null;
        var address = UTF8ToString(url);
        var cue = cues.kept[address];
        if (cue && cue.why)
            cue = null;
        if (!cues.audio()) {
            stringToUTF8("this browser has no Web Audio", why, whySize);
            return 0;
        }
        cues.current = address;
        if (cue)
            return 1;
        cue = cues.kept[address] = {buffer : null, why : ""};
        // The page's service worker answers from its kept copy.
        fetch(address)
            .then(function(response) {
                if (!response.ok)
                    throw new Error(address + " answered " + response.status + " " + response.statusText);
                return response.arrayBuffer();
            })
            .then(function(data) {
                if (data.byteLength > maxBytes)
                    throw new Error("larger than a cue (" + data.byteLength + " bytes)");
                return new Promise(function(done, refused) { cues.audio().decodeAudioData(data, done, refused); });
            })
            .then(function(buffer) {
                cue.buffer = buffer;
                if (cues.current === address && cues.due >= 0)
                    cues.start(cues.due);
            })
            .catch(function(error) {
                cue.why = "refused: " + (error && error.message ? error.message : "it is no sound the browser decodes");
                if (cues.current === address)
                    cues.due = -1;
            });
        return 1;
    },
    parking_web_open__deps: ['$UTF8ToString', '$stringToUTF8'],

    // Plays the opened cue from its start, now or once it is decoded, unless
    // that is more than `leftMs` from now; 0 with the reason in `why` where
    // it cannot be.
    parking_web_sound: function(leftMs, why, whySize) {
        var cues = Module.parkingCues;
        var cue = cues.current === null ? null : cues.kept[cues.current];
        if (!cue || cue.why) {
            stringToUTF8(cue ? cue.why : "nothing opened", why, whySize);
            return 0;
        }
        var due = performance.now() + leftMs;
        if (cue.buffer)
            cues.start(due);
        else
            cues.due = due;
        return 1;
    },
    parking_web_sound__deps: ['$stringToUTF8'],

    parking_web_stop: function() { Module.parkingCues.stop(); },
});
