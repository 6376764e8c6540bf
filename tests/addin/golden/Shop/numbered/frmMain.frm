VERSION 5.00
Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX"
Begin VB.Form frmMain 
   Caption         =   "Shop"
   ClientHeight    =   3195
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   4680
   LinkTopic       =   "Form1"
   ScaleHeight     =   3195
   ScaleWidth      =   4680
   StartUpPosition =   3  'Windows Default
   Begin VB.Frame fraOrder 
      Caption         =   "Order"
      Height          =   1455
      Left            =   120
      TabIndex        =   2
      Top             =   120
      Width           =   4455
      Begin VB.TextBox txtQty 
         Height          =   285
         Left            =   120
         TabIndex        =   3
         Text            =   "1"
         Top             =   360
         Width           =   1215
      End
   End
   Begin VB.CommandButton cmdAction 
      Caption         =   "&Cancel"
      Height          =   375
      Index           =   1
      Left            =   3360
      TabIndex        =   1
      Top             =   2640
      Width           =   1215
   End
   Begin VB.CommandButton cmdAction 
      Caption         =   "&OK"
      Default         =   -1  'True
      Height          =   375
      Index           =   0
      Left            =   2040
      TabIndex        =   0
      Top             =   2640
      Width           =   1215
   End
   Begin MSComctlLib.ListView lvwItems 
      Height          =   855
      Left            =   120
      TabIndex        =   4
      Top             =   1680
      Width           =   4455
      _ExtentX        =   7858
      _ExtentY        =   1508
      View            =   3
      _Version        =   393217
      BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851} 
         Name            =   "MS Sans Serif"
         Size            =   8.25
         Charset         =   0
      EndProperty
      NumItems        =   0
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
      Begin VB.Menu mnuFileExit 
         Caption         =   "E&xit"
      End
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit
    ' Corvane: Module
Private Const msModule As String = "frmMain"
Private Const meBoundary As Long = cvnBoundaryVB
Private Const meSeverity As Long = cvnSeverityNormal
Private Const meRetry As Long = cvnRetryLine
' The order window.

Private WithEvents mobjItem As CItem
Attribute mobjItem.VB_VarHelpID = -1
Private mlCount As Long

Private Sub cmdAction_Click(Index As Integer)
    ' Corvane: Standard
    goErrorHandler.TraceEnter msModule, "cmdAction_Click"
    On Error GoTo CorvaneError
1   If Index = 0 Then mlCount = mlCount + 1
2   Unload Me
CorvaneExit:
    goErrorHandler.TraceExit msModule, "cmdAction_Click"
    Exit Sub
CorvaneError:
    Select Case goErrorHandler.HandleError(Err, msModule, "cmdAction_Click", "", meBoundary, meSeverity, meRetry)
    Case vbRetry
        If goErrorHandler.DebugMode Then Stop
        Resume
    Case vbIgnore
        Resume Next
    End Select
    goErrorHandler.TraceExit msModule, "cmdAction_Click"
    goErrorHandler.PropagateError meBoundary
End Sub

' Shows the order window with its size ("Größe").
Private Sub Form_Load()
    ' Corvane: Standard
    goErrorHandler.TraceEnter msModule, "Form_Load"
    On Error GoTo CorvaneError
1   Caption = "Shop: Größe " & Format$(0, "0.00")   
CorvaneExit:
    goErrorHandler.TraceExit msModule, "Form_Load"
    Exit Sub
CorvaneError:
    Select Case goErrorHandler.HandleError(Err, msModule, "Form_Load", "", meBoundary, meSeverity, meRetry)
    Case vbRetry
        If goErrorHandler.DebugMode Then Stop
        Resume
    Case vbIgnore
        Resume Next
    End Select
    goErrorHandler.TraceExit msModule, "Form_Load"
    goErrorHandler.PropagateError meBoundary
End Sub

Private Sub mobjItem_Changed()
    ' Corvane: Standard
    goErrorHandler.TraceEnter msModule, "mobjItem_Changed"
    On Error GoTo CorvaneError
1   txtQty.Text = CStr(mobjItem.Quantity)
CorvaneExit:
    goErrorHandler.TraceExit msModule, "mobjItem_Changed"
    Exit Sub
CorvaneError:
    Select Case goErrorHandler.HandleError(Err, msModule, "mobjItem_Changed", "", meBoundary, meSeverity, meRetry)
    Case vbRetry
        If goErrorHandler.DebugMode Then Stop
        Resume
    Case vbIgnore
        Resume Next
    End Select
    goErrorHandler.TraceExit msModule, "mobjItem_Changed"
    goErrorHandler.PropagateError meBoundary
End Sub

Private Function Total() As Currency
    ' Corvane: Standard
    Const meBoundary As Long = cvnBoundaryNone
    goErrorHandler.TraceEnter msModule, "Total"
    On Error GoTo CorvaneError
1   Total = mlCount * 2@
CorvaneExit:
    goErrorHandler.TraceExit msModule, "Total"
    Exit Function
CorvaneError:
    Select Case goErrorHandler.HandleError(Err, msModule, "Total", "", meBoundary, meSeverity, meRetry)
    Case vbRetry
        If goErrorHandler.DebugMode Then Stop
        Resume
    Case vbIgnore
        Resume Next
    End Select
    goErrorHandler.TraceExit msModule, "Total"
    goErrorHandler.PropagateError meBoundary
End Function
