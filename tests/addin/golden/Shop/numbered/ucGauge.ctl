VERSION 5.00
Begin VB.UserControl ucGauge 
   ClientHeight    =   600
   ClientLeft      =   0
   ClientTop       =   0
   ClientWidth     =   2400
   ScaleHeight     =   600
   ScaleWidth      =   2400
   Begin VB.Shape shpBar 
      FillStyle       =   0  'Solid
      Height          =   255
      Left            =   0
      Top             =   0
      Width           =   1200
   End
End
Attribute VB_Name = "ucGauge"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = True
Attribute VB_PredeclaredId = False
Attribute VB_Exposed = False
Option Explicit
    ' Corvane: Module
Private Const msModule As String = "ucGauge"
Private Const meBoundary As Long = cvnBoundaryVB
Private Const meSeverity As Long = cvnSeverityNormal
Private Const meRetry As Long = cvnRetryLine

Private mlValue As Long

Public Property Get Value() As Long
Attribute Value.VB_ProcData.VB_Invoke_Property = "StandardFont;Behavior"
    ' Corvane: Standard
    Const meBoundary As Long = cvnBoundaryNone
    goErrorHandler.TraceEnter msModule, "Value [Get]"
    On Error GoTo CorvaneError
1   Value = mlValue
CorvaneExit:
    goErrorHandler.TraceExit msModule, "Value [Get]"
    Exit Property
CorvaneError:
    Select Case goErrorHandler.HandleError(Err, msModule, "Value [Get]", "", meBoundary, meSeverity, meRetry)
    Case vbRetry
        If goErrorHandler.DebugMode Then Stop
        Resume
    Case vbIgnore
        Resume Next
    End Select
    goErrorHandler.TraceExit msModule, "Value [Get]"
    goErrorHandler.PropagateError meBoundary
End Property

Public Property Let Value(ByVal lNew As Long)
    ' Corvane: Standard
    Const meBoundary As Long = cvnBoundaryNone
    goErrorHandler.TraceEnter msModule, "Value [Let]"
    On Error GoTo CorvaneError
1   mlValue = lNew
2   PropertyChanged "Value"
CorvaneExit:
    goErrorHandler.TraceExit msModule, "Value [Let]"
    Exit Property
CorvaneError:
    Select Case goErrorHandler.HandleError(Err, msModule, "Value [Let]", "", meBoundary, meSeverity, meRetry)
    Case vbRetry
        If goErrorHandler.DebugMode Then Stop
        Resume
    Case vbIgnore
        Resume Next
    End Select
    goErrorHandler.TraceExit msModule, "Value [Let]"
    goErrorHandler.PropagateError meBoundary
End Property

Private Sub UserControl_Resize()
    ' Corvane: Standard
    goErrorHandler.TraceEnter msModule, "UserControl_Resize"
    On Error GoTo CorvaneError
1   shpBar.Height = ScaleHeight
CorvaneExit:
    goErrorHandler.TraceExit msModule, "UserControl_Resize"
    Exit Sub
CorvaneError:
    Select Case goErrorHandler.HandleError(Err, msModule, "UserControl_Resize", "", meBoundary, meSeverity, meRetry)
    Case vbRetry
        If goErrorHandler.DebugMode Then Stop
        Resume
    Case vbIgnore
        Resume Next
    End Select
    goErrorHandler.TraceExit msModule, "UserControl_Resize"
    goErrorHandler.PropagateError meBoundary
End Sub
