       IDENTIFICATION DIVISION.
       PROGRAM-ID. NIGHTLY.
      *  Nightly batch: totals one record and sets the return code.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
           COPY CUSTREC.
           COPY ERRCODES.
       01  WS-TOTAL                PIC S9(9)V99 VALUE ZERO.
       PROCEDURE DIVISION.
           MOVE 1000 TO CUST-BALANCE
           CALL "SUBPROG" USING CUST-RECORD WS-TOTAL
           IF WS-TOTAL > ZERO
               MOVE EC-OK TO RETURN-CODE
           ELSE
               MOVE EC-ABEND TO RETURN-CODE
           END-IF
           STOP RUN.
