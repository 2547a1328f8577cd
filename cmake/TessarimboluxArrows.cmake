# The rooms and the arrows between them: the one list of which room may use which.
#
# TESS_ROOMS lists the rooms from the bottom up; TESS_USES_<room> names the rooms it uses
# directly, each of them earlier in the list, so the arrows can never close a loop. A room may
# include and link what it uses and, through them, everything below them. A room is a folder;
# a file belongs to the deepest room that holds it (board/ui/x.cpp to board/ui).
#
# tests/arrows checks every #include of the sources against this list; tess_check_arrows()
# checks every library's links when the build is configured.
set(TESS_ROOMS
  calendar vocabulary details data reading places casting board reverse qtbridge control
  io rtf cases commands options options/ui documents frame documents/files
  birthform board/ui reverse/ui cases/ui details/ui app cli)

set(TESS_USES_calendar "")
set(TESS_USES_vocabulary calendar)
set(TESS_USES_details vocabulary)
set(TESS_USES_data vocabulary)
set(TESS_USES_reading data vocabulary)
set(TESS_USES_places calendar)
set(TESS_USES_casting reading details places)
set(TESS_USES_board casting)
set(TESS_USES_reverse vocabulary)
set(TESS_USES_qtbridge calendar)
set(TESS_USES_control calendar qtbridge)
set(TESS_USES_io "")
set(TESS_USES_rtf casting)
set(TESS_USES_cases io rtf)
set(TESS_USES_commands "")
set(TESS_USES_options casting io qtbridge)
set(TESS_USES_options/ui options)
set(TESS_USES_documents rtf io options)
set(TESS_USES_frame commands documents options/ui reverse qtbridge)
set(TESS_USES_documents/files frame cases)
set(TESS_USES_birthform frame cases control)
set(TESS_USES_board/ui board frame)
set(TESS_USES_reverse/ui reverse qtbridge)
set(TESS_USES_cases/ui cases qtbridge)
set(TESS_USES_details/ui details qtbridge io)
set(TESS_USES_app birthform board/ui reverse/ui cases/ui details/ui documents/files)
set(TESS_USES_cli board reverse io rtf control cases options)

# The room of each library and program.
set(TESS_TARGET_ROOMS
  tess_calendar=calendar tess_vocabulary=vocabulary tess_details=details tess_data=data
  tess_reading=reading tess_places_clock=places tess_places_cities=places tess_casting=casting
  tess_board=board tess_reverse=reverse tess_qtbridge=qtbridge
  vestrel=control tess_control_host=control
  tess_io=io tess_rtf=rtf tess_cases=cases tess_commands=commands
  tess_options=options tess_options_ui=options/ui tess_documents=documents tess_frame=frame
  tess_documents_files=documents/files tess_birthform=birthform tess_board_ui=board/ui
  tess_reverse_ui=reverse/ui tess_cases_ui=cases/ui tess_details_ui=details/ui
  tess_app=app tessarimbolux=app tess_cli=cli tessarimbolux-cli=cli)

# tess_reachable_rooms(room out): the rooms `room` may use, itself included.
function(tess_reachable_rooms room out)
  set(found ${room})
  set(todo ${room})
  while(todo)
    list(POP_FRONT todo r)
    foreach(next IN LISTS TESS_USES_${r})
      if(NOT next IN_LIST found)
        list(APPEND found ${next})
        list(APPEND todo ${next})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# tess_room_of_path(path out): the deepest room holding `path` (relative to the source tree),
# or nothing.
function(tess_room_of_path path out)
  set(best "")
  foreach(room IN LISTS TESS_ROOMS)
    string(LENGTH "${room}/" n)
    string(SUBSTRING "${path}" 0 ${n} head)
    string(LENGTH "${best}" bestLength)
    if(head STREQUAL "${room}/" AND n GREATER bestLength)
      set(best ${room})
    endif()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# tess_check_arrow_list(): every arrow points to a room earlier in TESS_ROOMS.
function(tess_check_arrow_list)
  set(seen "")
  foreach(room IN LISTS TESS_ROOMS)
    foreach(used IN LISTS TESS_USES_${room})
      if(NOT used IN_LIST seen)
        message(FATAL_ERROR "Room ${room} uses ${used}, which is not below it in TESS_ROOMS")
      endif()
    endforeach()
    list(APPEND seen ${room})
  endforeach()
endfunction()

# tess_check_arrows(): every library and program of a room links only the rooms it may use.
function(tess_check_arrows)
  tess_check_arrow_list()
  set(roomOf "")
  foreach(pair IN LISTS TESS_TARGET_ROOMS)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 target)
    list(GET pair 1 room)
    set(room_${target} ${room})
    list(APPEND targets ${target})
  endforeach()
  # Every library of the rooms has its room here, and is named after it: tess_<room> with "/"
  # as "_", or that and the name of its part.
  get_property(libraries GLOBAL PROPERTY TESS_LIBRARIES)
  foreach(library IN LISTS libraries)
    if(NOT DEFINED room_${library})
      message(FATAL_ERROR "Library ${library} has no room in TESS_TARGET_ROOMS")
    endif()
    string(REPLACE "/" "_" expected "tess_${room_${library}}")
    if(NOT library STREQUAL expected AND NOT library MATCHES "^${expected}_[a-z]+$")
      message(FATAL_ERROR "Library ${library} of room ${room_${library}} is not named ${expected}")
    endif()
  endforeach()
  foreach(target IN LISTS targets)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "TESS_TARGET_ROOMS names ${target}, which is no target")
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    tess_reachable_rooms(${room_${target}} allowed)
    foreach(link IN LISTS links)
      if(TARGET ${link})
        get_target_property(aliased ${link} ALIASED_TARGET)
        if(aliased)
          set(link ${aliased})
        endif()
      endif()
      if(DEFINED room_${link} AND NOT room_${link} IN_LIST allowed)
        message(FATAL_ERROR "${target} (${room_${target}}) links ${link} (${room_${link}}), "
                            "which its room may not use: see cmake/TessarimboluxArrows.cmake")
      endif()
    endforeach()
  endforeach()
endfunction()
