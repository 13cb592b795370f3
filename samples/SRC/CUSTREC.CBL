      *  Customer master record.
       01  CUST-RECORD.
           05  CUST-ID             PIC 9(6).
           05  CUST-NAME           PIC X(30).
           05  CUST-DEPT           PIC X(4).
           05  CUST-BALANCE        PIC S9(7)V99.
