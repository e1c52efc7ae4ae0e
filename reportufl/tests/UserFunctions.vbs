' The report designer's calls, through IDispatch and the type library: every field case
' encoded by ProgID with DataMatrixEncodeSet and DataMatrixEncodeSet_RAS, its chunks joined
' and compared with the barcode string of the encoder library's C interface; then the failure
' path, the thread's kept string and error text across objects, and the properties.
'
'   cscript UserFunctions.vbs CASES-FILE JOINED-STRINGS-FILE
' The cases come from field_case_writer, in UTF-16. For each case the joined string is written to the
' second file (expected bytes, string with "|" for CR LF, name), to be decoded natively.
Option Explicit

Const ForReading = 1
Const AsUnicode = -1
Const E_FAIL = &H80004005
Const ExactSize = &H8000

Dim failures
failures = 0

Sub Check(ok, what)
    If Not ok Then
        failures = failures + 1
        WScript.Echo "FAIL: " & what
    End If
End Sub

Function Joined(obj, chunks)
    Dim i, text
    text = ""
    For i = 0 To chunks - 1
        text = text & obj.DataMatrixEncodeGet(i)
    Next
    Joined = text
End Function

Function DigitsAsLetters(text)
    Dim i, c, shifted
    shifted = ""
    For i = 1 To Len(text)
        c = Mid(text, i, 1)
        If c >= "0" And c <= "9" Then c = Chr(Asc("G") + Asc(c) - Asc("0"))
        shifted = shifted & c
    Next
    DigitsAsLetters = shifted
End Function

Sub CheckCase(obj, fields, out)
    Dim sizeID, text, expected, name, chunks, plain, shifted
    sizeID = CLng(fields(0))
    text = fields(1)
    expected = fields(3)
    name = fields(4)

    chunks = obj.DataMatrixEncodeSet(text, sizeID)
    plain = Joined(obj, chunks)
    Check chunks = Len(plain) \ 250 + 1, name & ": " & chunks & " chunks for " & Len(plain) & " characters"
    Check obj.DataMatrixEncodeGet(chunks) = "", name & ": the chunk after the last is not empty"
    If expected <> "-" Then
        Check Replace(plain, vbCrLf, "|") = expected, name & ": the joined chunks differ from the C interface's string"
    End If
    out.WriteLine fields(2) & vbTab & Replace(plain, vbCrLf, "|") & vbTab & name

    chunks = obj.DataMatrixEncodeSet_RAS(text, sizeID)
    shifted = Joined(obj, chunks)
    Check shifted = DigitsAsLetters(plain), name & ": _RAS gives " & shifted
End Sub

Sub CheckFailurePath(obj)
    Dim kept, chunks, other
    kept = Joined(obj, obj.DataMatrixEncodeSet("123456", 0))

    On Error Resume Next
    chunks = obj.DataMatrixEncodeSet(String(40, "7"), ExactSize)
    Check Err.Number = E_FAIL, "a field too long for its exact size gives " & Hex(Err.Number)
    Err.Clear
    On Error GoTo 0
    Check obj.UFErrorText = "size parameter is too small.", "UFErrorText reads " & obj.UFErrorText
    Check Joined(obj, 1) = kept, "the failed encode replaced the kept string"

    ' The string and the error text belong to the thread, not to the object.
    Set other = CreateObject("cruflVeltrin.DareZovuze5")
    Check Joined(other, 1) = kept, "another object on the thread reads another string"
    Check other.UFErrorText = "size parameter is too small.", "another object reads another error text"
    obj.UFErrorText = "X"
    Check other.UFErrorText = "X", "UFErrorText put through one object is not read through the other"
    Check obj.DataMatrixEncodeGet(-1) = "", "chunk -1 is not empty"
End Sub

Dim fso, obj, lines, line, fields, out
Set fso = CreateObject("Scripting.FileSystemObject")
Set obj = CreateObject("cruflVeltrin.DareZovuze5")
lines = Split(fso.OpenTextFile(WScript.Arguments(0), ForReading, False, AsUnicode).ReadAll, vbLf)
Set out = fso.CreateTextFile(WScript.Arguments(1), True)
For Each line In lines
    If line <> "" Then
        fields = Split(line, vbTab)
        CheckCase obj, fields, out
    End If
Next
out.Close
Check UBound(lines) >= 1, "no field cases were read"

CheckFailurePath obj
Check obj.UFPrefixFunctions = False, "UFPrefixFunctions reads " & obj.UFPrefixFunctions

WScript.Echo "done failures=" & failures
WScript.Quit failures
