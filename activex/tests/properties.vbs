' The control's properties as a page's script reaches them: by ProgID through IDispatch.
Option Explicit

Dim failures
failures = 0

Sub Check(ok, what)
    If Not ok Then
        WScript.Echo "FAIL: " & what
        failures = failures + 1
    End If
End Sub

' A put that must be refused with this code, description and source.
Sub CheckRefused(code, description, what)
    Check Err.Number = code, what & ": Err.Number is " & Hex(Err.Number)
    Check Err.Description = description, what & ": Err.Description is " & Err.Description
    Check Err.Source = "Veltrin.Orrinet.1", what & ": Err.Source is " & Err.Source
    Err.Clear
End Sub

Dim control
Set control = CreateObject("Veltrin.Orrinet")

Check control.Text = "Veltrin DataMatrix Control", "default Text"
Check control.SizeID = -1, "default SizeID"
Check control.TargetDPI = 600, "default TargetDPI"
Check control.ModuleWidth = "20 mils", "default ModuleWidth"
Check CLng(control.ForeColor) = 0, "default ForeColor"
Check CLng(control.BackColor) = &HFFFFFF, "default BackColor"

' Wine's VBScript has no ChrW, so the characters stand in the script itself (UTF-8).
control.Text = "Ä"
Check control.Text = "Ä", "Text A with diaeresis"
control.Text = "€"
Check control.Text = "€", "Text euro sign"
Check control.Text <> "Ä", "Text compares by character"

On Error Resume Next
control.SizeID = &H700
CheckRefused &H80510002, "invalid parameter.", "SizeID with selector 7"
On Error GoTo 0
Check control.SizeID = -1, "SizeID after the refused put"

control.TargetDPI = 49
Check control.TargetDPI = 600, "TargetDPI 49"
control.TargetDPI = 2400
Check control.TargetDPI = 2400, "TargetDPI 2400"

On Error Resume Next
control.ModuleWidth = "abc"
CheckRefused &H8051001E, "Unspecified error.", "ModuleWidth abc"
On Error GoTo 0
Check control.ModuleWidth = "20 mils", "ModuleWidth after the refused put"
control.ModuleWidth = "0.5 mm"
Check control.ModuleWidth = "0.5 mm", "ModuleWidth 0.5 mm"

WScript.Echo "done failures=" & failures
WScript.Quit failures
