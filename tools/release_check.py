"""Checks that everything of one release carries the one version, the
newest entry of debian/changelog:
    release_check.py --sources TREE
        the tree: CMake takes its version from the changelog, the AppStream
        releases are the changelog's versions, the manual pages name the
        version, and the Windows and web templates take it from the build
        (no version written into them)
    release_check.py VERSION FILE...
        what was built: Debian packages (their version, AppStream metadata,
        manual pages, the guide's title page), the MSI, the Windows zip (the
        program's version resource and manifest), the web folder or its zip
        (manifest, page, offline cache), the guide's PDF; and each file named
        with a version is named with VERSION
Prints what it checked; exits 1 with every disagreement found."""
import json
import os
import re
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "windows"))

faults = []
checked = []


def expect(what, found, wanted):
    if found != wanted:
        faults.append(f"{what}: {found!r}, not {wanted!r}")
    else:
        checked.append(what)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def changelog_versions(tree):
    return run("dpkg-parsechangelog", "-l", f"{tree}/debian/changelog", "--all", "-S", "Version").split()


def metainfo_releases(path):
    return re.findall(r'<release version="([^"]*)"', open(path, encoding="utf-8").read())


def manual_version(text):
    found = re.search(r'^\.TH .*"parking-dice ([^"]*)"', text, re.M)
    return found and found.group(1)


def sources(tree):
    versions = changelog_versions(tree)
    version = versions[0]
    cmake = open(f"{tree}/CMakeLists.txt", encoding="utf-8").read()
    expect("CMakeLists.txt takes its version from debian/changelog",
           bool(re.search(r"file\(STRINGS debian/changelog .*\n(.*\n){0,4}project\(parking_dice VERSION \$\{CMAKE_MATCH_1\}",
                          cmake)), True)
    expect("the AppStream releases", metainfo_releases(f"{tree}/data/org.parkingdice.parkingdice.metainfo.xml"),
           versions)
    for page in ("parking-dice.1", "parking-dice.ja.1"):
        expect(f"docs/{page}'s version", manual_version(open(f"{tree}/docs/{page}", encoding="utf-8").read()),
               version)
    for template in ("tools/web/index.html.in", "tools/web/manifest.webmanifest.in",
                     "tools/web/service-worker.js.in", "tools/windows/parking-dice.manifest.in",
                     "tools/windows/parking-dice.rc.in"):
        text = open(f"{tree}/{template}", encoding="utf-8").read()
        # The one version number written there is the common controls' own.
        written = [n for n in re.findall(r"\b\d+\.\d+\.\d+(?:\.\d+)?\b", text) if n != "6.0.0.0"]
        expect(f"{template} takes the version from the build", ("@PROJECT_VERSION" in text, written), (True, []))
    return version


def deb(path, version):
    expect(f"{os.path.basename(path)}'s version", run("dpkg-deb", "-f", path, "Version").strip(), version)
    with tempfile.TemporaryDirectory() as root:
        run("dpkg-deb", "-x", path, root)
        expect(f"{os.path.basename(path)}'s AppStream release",
               metainfo_releases(f"{root}/usr/share/metainfo/org.parkingdice.parkingdice.metainfo.xml")[0], version)
        for page in ("man1/parking-dice.1.gz", "ja/man1/parking-dice.1.gz"):
            text = run("zcat", f"{root}/usr/share/man/{page}")
            expect(f"{os.path.basename(path)}'s manual page {page}", manual_version(text), version)
        doc = f"{root}/usr/share/doc/parking-dice"
        expect(f"{os.path.basename(path)}'s guide.html names", re.search(
            r'<p class="version">版 ([^<]*)</p>', open(f"{doc}/guide.html", encoding="utf-8").read()).group(1),
            version)
        guide_pdf(f"{doc}/guide.pdf", version, os.path.basename(path) + "'s ")


def guide_pdf(path, version, owner=""):
    first = run("pdftotext", "-l", "1", "-layout", path, "-")
    found = re.search(r"版 (\S+)", first)
    expect(f"{owner}guide.pdf's title page", found and found.group(1), version)


def msi(path, version):
    properties = dict(line.split("\t", 1) for line in run("msiinfo", "export", path, "Property").splitlines()
                      if "\t" in line)
    expect(f"{os.path.basename(path)}'s ProductVersion", properties.get("ProductVersion", "").strip(), version)
    files = run("msiinfo", "export", path, "File")
    found = re.search(r"\tparking-dice\.exe\t\d+\t([^\t]*)\t", files)
    expect(f"{os.path.basename(path)}'s parking-dice.exe", found and found.group(1), version + ".0")


def windows_zip(path, version):
    import pe_versions
    import pefile

    with tempfile.TemporaryDirectory() as folder, zipfile.ZipFile(path) as packed:
        program = next(name for name in packed.namelist() if name.endswith("/parking-dice.exe"))
        expect(f"{os.path.basename(path)}'s folder", program.split("/")[0], f"parking-dice-{version}")
        exe = packed.extract(program, folder)
        fixed, _, strings, _ = pe_versions.version_info(exe)
        expect("parking-dice.exe's version resource", fixed, version + ".0")
        for language, table in strings.items():
            expect(f"parking-dice.exe's ProductVersion ({language})", table.get("ProductVersion"), version + ".0")
        pe = pefile.PE(exe)
        manifest = next(entry for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries
                        if entry.id == pefile.RESOURCE_TYPE["RT_MANIFEST"])
        data = manifest.directory.entries[0].directory.entries[0].data.struct
        text = pe.get_data(data.OffsetToData, data.Size).decode("utf-8")
        found = re.search(r'name="parkingdice\.parkingdice" version="([^"]*)"', text)
        expect("parking-dice.exe's manifest", found and found.group(1), version + ".0")


def web(read, version, owner):
    manifest = json.loads(read("manifest.webmanifest"))
    expect(f"{owner}'s web manifest", manifest.get("version"), version)
    page = re.search(r'<meta name="version" content="([^"]*)">', read("index.html"))
    expect(f"{owner}'s page", page and page.group(1), version)
    cache = re.search(r'const CACHE = "parking-dice-([^-"]*)-', read("service-worker.js"))
    expect(f"{owner}'s offline cache", cache and cache.group(1), version)


def web_zip(path, version):
    with zipfile.ZipFile(path) as packed:
        top = f"parking-dice-{version}-web/"
        names = packed.namelist()
        expect(f"{os.path.basename(path)}'s folder", sorted({name.split("/")[0] + "/" for name in names}), [top])
        web(lambda name: packed.read(top + name).decode("utf-8"), version, os.path.basename(path))


def named(path, version):
    name = os.path.basename(path)
    found = re.search(r"parking-dice[-_](\d+\.\d+\.\d+)", name)
    if found:
        expect(f"{name}'s name", found.group(1), version)


def main(args):
    if args[:1] == ["--sources"]:
        version = sources(args[1])
    else:
        version, *files = args
        for path in files:
            named(path, version)
            if path.endswith(".deb") and "-dbgsym_" not in path:
                deb(path, version)
            elif path.endswith(".msi"):
                msi(path, version)
            elif path.endswith("-x64.zip"):
                windows_zip(path, version)
            elif path.endswith("-web.zip"):
                web_zip(path, version)
            elif os.path.isdir(path):
                web(lambda name: open(f"{path}/{name}", encoding="utf-8").read(), version, path)
            elif os.path.basename(path) == "guide.pdf":
                guide_pdf(path, version)
    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    print(f"version {version}: {len(checked)} of {len(checked) + len(faults)} checks agree")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
