Attribute VB_Name = "modUtil"
Option Explicit
    ' Corvane: Module
Private Const msModule As String = "modUtil"
Private Const meBoundary As Long = cvnBoundaryNone
Private Const meSeverity As Long = cvnSeverityNormal
Private Const meRetry As Long = cvnRetryLine

Public Const APP_TITLE As String = "Shop: A", APP_MAJOR As Integer = 1
Private Declare Function GetTickCount Lib "kernel32" () As Long
Public Type TOrder
    Qty As Long
    Price As Currency
End Type
Public Enum EColour
    ecRed = 1
    ecBlue = 2
End Enum
Public gsUser As String, gaValues(1 To 10) As Long
' The last comment of the declarations.

'-- Formats a price.
Public Function FormatPrice(ByVal cPrice As Currency, _
                            Optional ByVal bSymbol As Boolean = True) As String
    ' Corvane: Standard
    goErrorHandler.TraceEnter msModule, "FormatPrice"
    On Error GoTo CorvaneError
1   FormatPrice = IIf(bSymbol, "$", "") & Format$(cPrice, "0.00")
CorvaneExit:
    goErrorHandler.TraceExit msModule, "FormatPrice"
    Exit Function
CorvaneError:
    Select Case goErrorHandler.HandleError(Err, msModule, "FormatPrice", "", meBoundary, meSeverity, meRetry)
    Case vbRetry
        If goErrorHandler.DebugMode Then Stop
        Resume
    Case vbIgnore
        Resume Next
    End Select
    goErrorHandler.TraceExit msModule, "FormatPrice"
    goErrorHandler.PropagateError meBoundary
End Function

Sub Main()
    ' Corvane: Standard
    goErrorHandler.TraceEnter msModule, "Main"
    On Error GoTo CorvaneError
    Dim s As String: s = "End Sub": frmMain.Show
CorvaneExit:
    goErrorHandler.TraceExit msModule, "Main"
    Exit Sub
CorvaneError:
    Select Case goErrorHandler.HandleError(Err, msModule, "Main", "", meBoundary, meSeverity, meRetry)
    Case vbRetry
        If goErrorHandler.DebugMode Then Stop
        Resume
    Case vbIgnore
        Resume Next
    End Select
    goErrorHandler.TraceExit msModule, "Main"
    goErrorHandler.PropagateError meBoundary
End Sub

Private Static Function NextId&()
    ' Corvane: Standard
    goErrorHandler.TraceEnter msModule, "NextId"
    On Error GoTo CorvaneError
    Dim lId As Long
1   lId = lId + 1: NextId = lId ' End Function _
    comment continued
CorvaneExit:
    goErrorHandler.TraceExit msModule, "NextId"
    Exit Function
CorvaneError:
    Select Case goErrorHandler.HandleError(Err, msModule, "NextId", "", meBoundary, meSeverity, meRetry)
    Case vbRetry
        If goErrorHandler.DebugMode Then Stop
        Resume
    Case vbIgnore
        Resume Next
    End Select
    goErrorHandler.TraceExit msModule, "NextId"
    goErrorHandler.PropagateError meBoundary
End Function
