@echo off
cd C:\P_UtilW
P_UtilW.exe /in %1
rem æ‚İ
exit
