' Self-check of run-vbscript: a script that reaches its sentinel line passes.
Option Explicit
Dim failures
failures = 0
If Len("abc") <> 3 Then failures = failures + 1
WScript.Echo "done failures=" & failures
WScript.Quit failures
