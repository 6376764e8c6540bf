Attribute VB_Name = "modMain"
Option Explicit

Public Const APP_TITLE As String = "Orders"

Public gcolOrders As Collection

' Starts the program: an empty order list and the order window.
Sub Main()
    Set gcolOrders = New Collection
    frmOrders.Show
End Sub

' The total of every order in the list.
Public Function OrdersTotal() As Currency
    Dim oOrder As COrder
    For Each oOrder In gcolOrders
        OrdersTotal = OrdersTotal + oOrder.Total
    Next
End Function
