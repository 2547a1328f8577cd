# cmake -DCLI=… -DPROGRAM=… -DVERSION=… -DOUT_DIR=… -P man_pages.cmake
# Writes tessarimbolux-cli.1 and tessarimbolux.1 (roff) from the programs' --help texts: the
# command list of tessarimbolux-cli and each command's own help become its sections.

# Text printed as is (no filling), with roff's special characters made plain.
function(roff_verbatim text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  string(REGEX REPLACE "\n+$" "" text "${text}")
  # A tab (the command list's name-summary gap) goes to column 20.
  set(${out} ".nf\n.ta 20n\n${text}\n.fi\n" PARENT_SCOPE)
endfunction()

function(help_of program out)
  # In a sanitized build a leak report at exit would fail the build; the tests look for leaks.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY QT_QPA_PLATFORM=offscreen
                          ASAN_OPTIONS=detect_leaks=0 ${program} ${ARGN}
                  OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR text STREQUAL "")
    message(FATAL_ERROR "${program} ${ARGN} gave no help (status ${rc})")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${OUT_DIR})

# tessarimbolux-cli(1)
help_of(${CLI} out --help)
string(REGEX MATCH "Commands:\n.*" command_block "${out}")
string(REGEX MATCHALL "\n  [^\t\n]+\t[^\n]*" command_lines "${command_block}")
roff_verbatim("${out}" overview)
set(page ".TH TESSARIMBOLUX\\-CLI 1 \"\" \"tessarimbolux-cli ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\ntessarimbolux\\-cli \\- Four\\-Pillars birth charts and the Vestrel calendar on the command line\n")
string(APPEND page ".SH SYNOPSIS\n.B tessarimbolux\\-cli\n.I command\n[\n.I arguments\n]\n.br\n")
string(APPEND page ".B tessarimbolux\\-cli\n.I command\n.B \\-\\-help\n.br\n.B tessarimbolux\\-cli \\-\\-version\n")
string(APPEND page ".SH DESCRIPTION\n${overview}")
string(APPEND page ".SH COMMANDS\n")
foreach(line IN LISTS command_lines)
  string(REGEX REPLACE "^\n  ([^\t]+)\t.*" "\\1" name "${line}")
  string(REGEX REPLACE "^\n  [^\t]+\t(.*)" "\\1" summary "${line}")
  string(REPLACE "-" "\\-" roff_name "${name}")
  help_of(${CLI} help_text ${name} --help)
  roff_verbatim("${help_text}" body)
  string(APPEND page ".SS ${roff_name}\n${summary}\n.PP\n${body}")
endforeach()
string(APPEND page ".SH OPTIONS\n.TP\n.B \\-\\-help\nThe command list, or with a command, that command's help.\n")
string(APPEND page ".TP\n.B \\-\\-version\nThe version.\n")
string(APPEND page ".SH SEE ALSO\n.BR tessarimbolux (1)\n")
file(WRITE ${OUT_DIR}/tessarimbolux-cli.1 "${page}")

# tessarimbolux(1); its usage line names the program as it was started, here a build path.
help_of(${PROGRAM} out --help)
string(REGEX REPLACE "^Usage: [^ \n]*/tessarimbolux " "Usage: tessarimbolux " out "${out}")
roff_verbatim("${out}" usage)
set(page ".TH TESSARIMBOLUX 1 \"\" \"tessarimbolux ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\ntessarimbolux \\- cast and read Four\\-Pillars (八字) birth charts\n")
string(APPEND page ".SH SYNOPSIS\n.B tessarimbolux\n[\n.I options\n] [\n.I FILE\n\\&...]\n")
string(APPEND page ".SH DESCRIPTION\n${usage}")
string(APPEND page ".SH FILES\n.TP\n.I ~/.local/share/Tessarimbolux\n")
string(APPEND page "The program folder: option.ini, the case library 保存命例, the knowledge texts 命理知识 and saved board pictures, seeded on first start.\n")
string(APPEND page ".SH SEE ALSO\n.BR tessarimbolux\\-cli (1)\n")
file(WRITE ${OUT_DIR}/tessarimbolux.1 "${page}")
