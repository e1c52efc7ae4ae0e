# Reads the export table of the DLL with objdump and compares (ordinal, name) with the list.
# -DOBJDUMP=... -DDLL=...
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${DLL}")
endif()
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([^\n]*\\[ *[0-9]+\\][^\n]*\n)*)"
       table "${dump}")
set(table "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "\\[ *[0-9]+\\] [A-Za-z0-9_]+" entries "${table}")
set(found "")
foreach(entry IN LISTS entries)
    string(REGEX REPLACE "\\[ *([0-9]+)\\] ([A-Za-z0-9_]+)" "\\1 \\2" pair "${entry}")
    list(APPEND found "${pair}")
endforeach()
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
