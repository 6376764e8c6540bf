VERSION 5.00
Begin VB.Form frmOrders 
   Caption         =   "Orders"
   ClientHeight    =   3195
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   4680
   LinkTopic       =   "Form1"
   ScaleHeight     =   3195
   ScaleWidth      =   4680
   StartUpPosition =   3  'Windows Default
   Begin VB.TextBox txtItem 
      Height          =   285
      Left            =   1200
      TabIndex        =   0
      Top             =   240
      Width           =   3255
   End
   Begin VB.TextBox txtQuantity 
      Height          =   285
      Left            =   1200
      TabIndex        =   1
      Text            =   "1"
      Top             =   720
      Width           =   975
   End
   Begin VB.CommandButton cmdOrder 
      Caption         =   "&Add"
      Default         =   -1  'True
      Height          =   375
      Index           =   0
      Left            =   2040
      TabIndex        =   2
      Top             =   2640
      Width           =   1215
   End
   Begin VB.CommandButton cmdOrder 
      Caption         =   "&Close"
      Height          =   375
      Index           =   1
      Left            =   3360
      TabIndex        =   3
      Top             =   2640
      Width           =   1215
   End
   Begin VB.Label lblTotal 
      Height          =   255
      Left            =   120
      TabIndex        =   4
      Top             =   1200
      Width           =   4335
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
      Begin VB.Menu mnuFileExit 
         Caption         =   "E&xit"
      End
   End
End
Attribute VB_Name = "frmOrders"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private WithEvents moOrder As COrder
Attribute moOrder.VB_VarHelpID = -1

Private Sub cmdOrder_Click(Index As Integer)
    Select Case Index
    Case 0
        Set moOrder = New COrder
        moOrder.Item = txtItem.Text
        moOrder.Quantity = CLng(txtQuantity.Text)
        gcolOrders.Add moOrder
    Case 1
        Unload Me
    End Select
End Sub

Private Sub moOrder_Changed()
    lblTotal.Caption = "Total: " & Format$(OrdersTotal(), "0.00")
End Sub

Private Sub mnuFileExit_Click()
    Unload Me
End Sub
