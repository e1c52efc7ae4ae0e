' Self-check of run-vbscript: a runtime error stops the script silently under Wine's cscript,
' so the run must fail for want of the sentinel line.
Option Explicit
Dim failures, unknown
failures = 0
Set unknown = CreateObject("Brackwell.NoSuchClass")
WScript.Echo "done failures=" & failures
WScript.Quit failures
