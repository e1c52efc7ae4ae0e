' The control's outputs as a page's script calls them: both exports and the clipboard copy,
' into the working folder.
Option Explicit

Dim failures
failures = 0

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAIL: " & what
        failures = failures + 1
    End If
End Sub

Dim control, files, name, names
Set control = CreateObject("Veltrin.Orrinet")
Set files = CreateObject("Scripting.FileSystemObject")
names = Array("script.png", "script.bmp", "script.svg", "script.emf", "script.eps", "script.txt")
For Each name In names
    If files.FileExists(name) Then files.DeleteFile name
Next

control.Text = "Script 14"
Check control.Text = "Script 14", "Text"
control.ExportImageRaster "script.png", 4, 0
control.ExportImageRaster "script.bmp", 4, 4
control.ExportImageVector "script.svg", 1
control.ExportImageVector "script.emf", 2
control.ExportImageVector "script.eps", 3
control.CopyToClipboard
For Each name In Array("script.png", "script.bmp", "script.svg", "script.emf", "script.eps")
    Check files.FileExists(name), name & " written"
    If files.FileExists(name) Then Check files.GetFile(name).Size > 100, name & " has its picture"
Next

On Error Resume Next
control.ExportImageVector "script.txt", 5
Check Err.Number = &H80004005, "type 5: Err.Number is " & Hex(Err.Number)
Err.Clear
control.ExportImageRaster "script.txt", 0, 0
' E_INVALIDARG reaches a script as its own error 5, "Invalid procedure call or argument".
Check Err.Number = 5, "0 pixels: Err.Number is " & Hex(Err.Number)
Err.Clear
On Error GoTo 0
Check Not files.FileExists("script.txt"), "refused exports write nothing"

For Each name In names
    If files.FileExists(name) Then files.DeleteFile name
Next
WScript.Echo "done failures=" & failures
WScript.Quit failures
