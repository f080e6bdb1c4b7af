# The announcer's countdown words, spoken by espeak-ng when the game is built and carried in
# the binary as WAV bytes: recognisable speech that needs no speech library at run time.
# Lower pitch and a slower pace give the ring announcer; the room is added when the clip is
# decoded (Announcer.cpp).
find_program(RS_ESPEAK espeak-ng REQUIRED)
set(RS_ANNOUNCER_VOICE "en-us" CACHE STRING "espeak-ng voice of the countdown")
set(rs_spoken_dir ${PROJECT_BINARY_DIR}/spoken)
set(rs_spoken_sources)
foreach(word three two one fight)
  set(wav ${rs_spoken_dir}/${word}.wav)
  set(cpp ${rs_spoken_dir}/spoken_${word}.cpp)
  add_custom_command(
    OUTPUT ${cpp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${rs_spoken_dir}
    COMMAND ${RS_ESPEAK} -v ${RS_ANNOUNCER_VOICE} -p 22 -s 130 -a 180 -g 2 -w ${wav} ${word}
    COMMAND ${CMAKE_COMMAND} -DIN=${wav} -DOUT=${cpp} -DSYMBOL=spoken_${word}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake ${PROJECT_SOURCE_DIR}/cmake/SpokenWords.cmake
    COMMENT "Speaking \"${word}\"" VERBATIM)
  list(APPEND rs_spoken_sources ${cpp})
endforeach()
target_sources(rs_audio PRIVATE ${rs_spoken_sources})
