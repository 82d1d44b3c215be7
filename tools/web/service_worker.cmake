# Writes the service worker (OUTPUT) from TEMPLATE, its version named by the
# fingerprint of the files it keeps (FINGERPRINTED): a new build of any of
# them is a new version.
set(hashes "")
foreach(file IN LISTS FINGERPRINTED)
    file(SHA256 "${file}" hash)
    string(APPEND hashes "${hash}")
endforeach()
string(SHA256 WEB_FINGERPRINT "${hashes}")
string(SUBSTRING "${WEB_FINGERPRINT}" 0 16 WEB_FINGERPRINT)
string(REPLACE "|" ";" files "${WEB_FILE_NAMES}")
list(JOIN files "\",\n    \"" WEB_FILE_LIST)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
