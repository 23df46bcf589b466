# Fails unless the library at LIBRARY exports the public fillers and no symbol
# of the internal AppConfigFiller.
execute_process(COMMAND "${NM}" -DC --defined-only "${LIBRARY}"
                OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
foreach(filler OSConfigFiller HardwareConfigFiller MonitorsConfigFiller
               WorkStationFeaturesFiller)
    foreach(member "${filler}::appendParams(" "${filler}::${filler}()" "typeinfo for Zelvan::Tracking::Fillers::${filler}")
        string(FIND "${symbols}" "${member}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${LIBRARY} does not export ${member}")
        endif()
    endforeach()
endforeach()
string(FIND "${symbols}" "AppConfigFiller" at)
if(NOT at EQUAL -1)
    message(FATAL_ERROR "${LIBRARY} exports a symbol of AppConfigFiller")
endif()
message(STATUS "exports are as they should be")
