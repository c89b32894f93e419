# Checks the rendered manual (it must begin with "%PDF-"): a PDF file with several pages whose document
# title names the program. Run as: cmake -DPDF=<file> -DTITLE=<text> -P CheckManual.cmake
if(NOT EXISTS "${PDF}")
  message(FATAL_ERROR "manual not found: ${PDF}")
endif()

file(READ "${PDF}" head LIMIT 5 HEX)
if(NOT head STREQUAL "255044462d")
  message(FATAL_ERROR "not a PDF file: ${PDF}")
endif()

# Only the uncompressed object dictionaries are readable text; page objects and
# the document information are among them.
file(STRINGS "${PDF}" page_lines REGEX "/Type /Page($|[^s])")
list(LENGTH page_lines pages)
if(pages LESS 10)
  message(FATAL_ERROR "the manual has only ${pages} pages")
endif()

# The title is stored as UTF-16 big-endian hexadecimal; an ASCII title is each
# byte preceded by a zero byte.
string(HEX "${TITLE}" title_hex)
string(REGEX REPLACE "(..)" "00\\1" title_utf16 "${title_hex}")
file(STRINGS "${PDF}" title_lines REGEX "/Title")
string(TOLOWER "${title_lines}" title_lines)
string(FIND "${title_lines}" "${title_utf16}" at_hex)
string(FIND "${title_lines}" "(${TITLE}" at_plain)
if(at_hex EQUAL -1 AND at_plain EQUAL -1)
  message(FATAL_ERROR "the document title does not name ${TITLE}: ${title_lines}")
endif()

file(STRINGS "${PDF}" font_lines REGEX "/BaseFont /[A-Z]+\\+IPA")
if(NOT font_lines)
  message(FATAL_ERROR "no Japanese (IPA) font is embedded")
endif()
message(STATUS "${PDF}: ${pages} pages")
