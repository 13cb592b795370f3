       IDENTIFICATION DIVISION.
       PROGRAM-ID. SUBPROG.
      *  Adds one customer's balance, with the rate, to the total.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01  WS-RATE                 PIC 9V999 VALUE 1.125.
       LINKAGE SECTION.
           COPY LINKAREA.
       PROCEDURE DIVISION USING LK-CUSTOMER LK-TOTAL.
           COMPUTE LK-TOTAL = LK-TOTAL + LK-BALANCE * WS-RATE
           GOBACK.
