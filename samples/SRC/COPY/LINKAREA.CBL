      *  Parameters of SUBPROG.
       01  LK-CUSTOMER.
           05  LK-ID               PIC 9(6).
           05  LK-NAME             PIC X(30).
           05  LK-DEPT             PIC X(4).
           05  LK-BALANCE          PIC S9(7)V99.
       01  LK-TOTAL                PIC S9(9)V99.
