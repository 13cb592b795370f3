       IDENTIFICATION DIVISION.
       PROGRAM-ID. PAYROLL.
      *----------------------------------------------------------------
      *  Monthly payroll: reads the customer master, adds up the
      *  balances through SUBPROG and prints the total.
      *----------------------------------------------------------------
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT CUSTOMER-FILE ASSIGN TO "CUSTMAST"
               ORGANIZATION IS LINE SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD  CUSTOMER-FILE.
           COPY CUSTREC.
       WORKING-STORAGE SECTION.
           COPY PAYCONST.
           COPY DATEWORK.
           COPY TAXTABLE.
       01  WS-EOF                  PIC X VALUE "N".
       01  WS-TOTAL                PIC S9(9)V99 VALUE ZERO.
       PROCEDURE DIVISION.
       MAIN-PARA.
           ACCEPT DW-YYYYMMDD FROM DATE YYYYMMDD
           OPEN INPUT CUSTOMER-FILE
           PERFORM UNTIL WS-EOF = "Y"
               READ CUSTOMER-FILE
                   AT END MOVE "Y" TO WS-EOF
                   NOT AT END
                       CALL "SUBPROG" USING CUST-RECORD WS-TOTAL
               END-READ
           END-PERFORM
           CLOSE CUSTOMER-FILE
           DISPLAY DW-YEAR "/" DW-MONTH " TOTAL " WS-TOTAL
           STOP RUN.
