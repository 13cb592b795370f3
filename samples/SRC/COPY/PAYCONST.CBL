      *  Payroll constants.
       01  PAY-CONSTANTS.
           05  PAY-MAX-HOURS       PIC 9(3) VALUE 240.
           05  PAY-OVERTIME-RATE   PIC 9V99 VALUE 1.25.
