' The component from a script, on Windows:
'
'   regsvr32 DolvexTonvert4.dll
'   cscript //nologo describe.vbs
Option Explicit

Const CurrentType = 1000  ' the type of the format that was set last
Const UnknownType = 99

' Plain CreateObject serves on Windows, but in Wine 8 it fails for any object with IObjectWithSite.
Dim converter
Set converter = WScript.CreateObject("DolvexTonvert4.Tonvert4")

converter.SetFormatALAW 8000, 1
converter.InitConverter CurrentType
WScript.Echo converter.AudioInfoOutput.FormatString

On Error Resume Next
converter.InitConverter UnknownType
WScript.Echo Hex(Err.Number) & " " & Err.Description
