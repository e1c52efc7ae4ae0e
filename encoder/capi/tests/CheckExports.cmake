# Reads the export table of the DLL with objdump and compares (ordinal, name) with the list.
# -DOBJDUMP=... -DDLL=...
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${DLL}")
endif()
# The name table lists each name with its place in the address table; the ordinal is that
# place plus the ordinal base.
string(REGEX MATCH "Ordinal Base[ \t]+([0-9]+)" base "${dump}")
set(base "${CMAKE_MATCH_1}")
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([^\n]*\\[ *[0-9]+\\][^\n]*\n)*)"
       table "${dump}")
set(table "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "\\[ *[0-9]+\\] [A-Za-z0-9_]+" entries "${table}")
set(found "")
foreach(entry IN LISTS entries)
    string(REGEX REPLACE "\\[ *([0-9]+)\\] ([A-Za-z0-9_]+)" "\\1;\\2" parts "${entry}")
    list(GET parts 0 place)
    list(GET parts 1 name)
    math(EXPR ordinal "${place} + ${base}")
    list(APPEND found "${ordinal} ${name}")
endforeach()
# No export without a name either.
string(REGEX MATCHALL "\\+base\\[ *[0-9]+\\]" addresses "${dump}")
list(LENGTH addresses addressCount)
if(NOT addressCount EQUAL 14)
    message(FATAL_ERROR "${DLL} has ${addressCount} entries in its export address table, not 14")
endif()
list(SORT found)
set(expected
    "30 DataMatrixEncode" "32 DataMatrixResultGetSizeID" "36 DataMatrixResultGetBarcodeString"
    "37 DestroyDataMatrixEncodeResult" "38 PaintDataMatrixImageRaster"
    "39 PaintDataMatrixImageVector" "40 PaintDataMatrixImageRaster2"
    "41 PaintDataMatrixImageVector2" "43 PaintDataMatrixImageEMF" "44 DataMatrixGetErrorMessage"
    "45 DataMatrixEncode2" "46 DataMatrixResultGetBarcodeString2"
    "47 PaintDataMatrixImageClipboard" "50 DataMatrixEncode2W")
list(SORT expected)
if(NOT found STREQUAL expected)
    message(FATAL_ERROR "export table of ${DLL}:\n  ${found}\nexpected:\n  ${expected}")
endif()
message(STATUS "14 exports at their ordinals, nothing else")
