# Helpers that let each folder add its sources without editing shared build files.

# Sources of one folder (not recursive), for globbing targets.
function(orvina_sources out dir)
    file(GLOB files CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
    set(${out} ${files} PARENT_SCOPE)
endfunction()
