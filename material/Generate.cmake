# One step of making the sample package, run as a script:
#   cmake -DCONFIG=<tools file> -DSTEP=<step> -DROOT=<folder> [-DSTAGE=<folder> -DPACKAGE=<file>] -P Generate.cmake
# CONFIG names the built generators and the sources (written by the build).
# Each step writes its own folder below ROOT, emptied first, so a file that
# a source no longer names never reaches the package:
#   phrases   ROOT/phrases/Kwelmor.txt, the phrase list in Windows-1250
#   check     the material's own checks over the staged list (writes nothing;
#             prints the share of missing words that practise a spelling rule
#             per level, and stops the build on a problem)
#   speech    ROOT/speech/...          phrase and window sounds (espeak-ng, sox)
#   tones     ROOT/tones/wav/...       the two feedback tones (sox)
#   pictures  ROOT/pictures/pic/...    answer pictures (Noto Color Emoji, OpenMoji)
#   faces     ROOT/faces/std/...       clock pictures and loudspeaker
#   pack      STAGE holds every step's files, PACKAGE is packed from it
#   all       every step in this order
# Every step gives the same bytes for the same sources; the tests make the
# whole package twice and compare.
cmake_minimum_required(VERSION 3.25)

foreach(var CONFIG STEP ROOT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "Generate.cmake: ${var} is not set")
  endif()
endforeach()
include(${CONFIG})

set(_steps phrases speech tones pictures faces)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${result}): ${command}")
  endif()
endfunction()

function(fresh_folder dir)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
endfunction()

set(_phrases ${ROOT}/phrases/Kwelmor.txt)

function(step_phrases)
  fresh_folder(${ROOT}/phrases)
  run(${KW_TO_CP1250} ${KW_PHRASES_SOURCE} ${_phrases})
endfunction()

function(step_check)
  run(${KW_CHECK} ${_phrases})
endfunction()

function(step_speech)
  fresh_folder(${ROOT}/speech)
  run(${KW_SPEECH} ${_phrases} ${KW_WINDOW_SOUNDS} ${ROOT}/speech)
endfunction()

# A tone: notes of a sine or triangle wave, each `start seconds frequency`,
# fading out, mixed, with a moment of silence at each end and one loudness.
# sox runs without dither (-D), so it gives the same bytes every time.
set(_format -r 44100 -b 16 -e signed-integer -c 1)
function(tone name wave gainDb)
  set(work ${ROOT}/tones/work)
  file(MAKE_DIRECTORY ${work})
  set(parts "")
  set(i 0)
  foreach(note IN LISTS ARGN)
    string(REPLACE ":" ";" note ${note})
    list(GET note 0 start)
    list(GET note 1 length)
    list(GET note 2 frequency)
    run(${KW_SOX} -D -n ${_format} ${work}/${i}.wav synth ${length} ${wave} ${frequency}
        fade h 0.004 ${length} ${length} pad ${start} 0)
    list(APPEND parts ${work}/${i}.wav)
    math(EXPR i "${i} + 1")
  endforeach()
  file(MAKE_DIRECTORY ${ROOT}/tones/wav)
  # -m mixes the notes; the ones that start later were padded in front.
  run(${KW_SOX} -D -m ${parts} ${_format} ${ROOT}/tones/wav/${name}.wav pad 0.02 0.05 gain -n ${gainDb})
  file(REMOVE_RECURSE ${work})
endfunction()

function(step_tones)
  fresh_folder(${ROOT}/tones)
  # Correct: two bright notes going up a fourth, quick and light.
  tone(_ping_dobrze sine -14.5 0:0.14:659.26 0.11:0.38:880)
  # Wrong: two softer, lower notes going down, not a buzzer.
  tone(_ping_źle triangle -13.3 0:0.20:440 0.18:0.42:329.63)
endfunction()

function(step_pictures)
  fresh_folder(${ROOT}/pictures)
  run(${KW_PICTURES} ${_phrases} ${KW_EMOJI_TABLE} ${KW_OPENMOJI_SVG} ${ROOT}/pictures)
endfunction()

function(step_faces)
  fresh_folder(${ROOT}/faces)
  run(${KW_FACES} ${ROOT}/faces)
endfunction()

# The stage gets every step's files as hard links (copies where links cannot
# be made); a name two steps both give stops the pack.
function(step_pack)
  foreach(var STAGE PACKAGE)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "Generate.cmake: the pack step needs ${var}")
    endif()
  endforeach()
  fresh_folder(${STAGE})
  foreach(step IN LISTS _steps)
    file(GLOB_RECURSE files RELATIVE ${ROOT}/${step} ${ROOT}/${step}/*)
    foreach(file IN LISTS files)
      if(EXISTS ${STAGE}/${file})
        message(FATAL_ERROR "two steps make ${file}")
      endif()
      get_filename_component(folder ${STAGE}/${file} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${ROOT}/${step}/${file} ${STAGE}/${file} COPY_ON_ERROR)
    endforeach()
  endforeach()
  run(${KW_PACK} create ${PACKAGE} ${STAGE})
endfunction()

if(STEP STREQUAL "all")
  foreach(step IN ITEMS phrases check speech tones pictures faces pack)
    cmake_language(CALL step_${step})
  endforeach()
elseif(STEP IN_LIST _steps OR STEP STREQUAL "check" OR STEP STREQUAL "pack")
  cmake_language(CALL step_${STEP})
else()
  message(FATAL_ERROR "Generate.cmake: unknown step ${STEP}")
endif()
