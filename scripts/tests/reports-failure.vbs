' Self-check of run-vbscript: a script that counts a failure fails even though it finishes.
Option Explicit
WScript.Echo "done failures=1"
WScript.Quit 1
