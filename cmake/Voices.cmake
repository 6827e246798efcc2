# Spoken voices and music for the package, made at build time by tools/voicegen.
#
# durudo_add_voices(TARGET_NAME TABLE_FILE OUT_DIR): every line "relative/name.mp3<TAB>中文文本" of
# the table becomes OUT_DIR/relative/name.mp3. Runs when the table changes; unchanged entries are
# kept. Without espeak-ng or lame the files are short silent placeholders.
function(durudo_add_voices TARGET_NAME TABLE_FILE OUT_DIR)
  get_filename_component(table "${TABLE_FILE}" ABSOLUTE)
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${TARGET_NAME}.voices.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND voicegen voices "${table}" "${OUT_DIR}" "${stamp}"
    DEPENDS "${table}" voicegen
    COMMENT "Speaking the voices of ${TABLE_FILE}"
    VERBATIM)
  add_custom_target(${TARGET_NAME} ALL DEPENDS "${stamp}")
endfunction()

# durudo_add_music(TARGET_NAME OUT_FILE): the looping background music.
function(durudo_add_music TARGET_NAME OUT_FILE)
  add_custom_command(OUTPUT "${OUT_FILE}"
    COMMAND voicegen music "${OUT_FILE}"
    DEPENDS voicegen
    COMMENT "Making the background music"
    VERBATIM)
  add_custom_target(${TARGET_NAME} ALL DEPENDS "${OUT_FILE}")
endfunction()

# durudo_add_songs(TARGET_NAME TABLE_FILE OUT_DIR): every line "relative/name.mp3<TAB>bpm<TAB>voice<TAB>notes"
# of the table is synthesised from its notes into OUT_DIR/relative/name.mp3.
function(durudo_add_songs TARGET_NAME TABLE_FILE OUT_DIR)
  get_filename_component(table "${TABLE_FILE}" ABSOLUTE)
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${TARGET_NAME}.songs.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND voicegen songs "${table}" "${OUT_DIR}" "${stamp}"
    DEPENDS "${table}" voicegen
    COMMENT "Playing the songs of ${TABLE_FILE}"
    VERBATIM)
  add_custom_target(${TARGET_NAME} ALL DEPENDS "${stamp}")
endfunction()
