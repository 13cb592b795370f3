      *  Date work area shared by every system.
       01  DATE-WORK.
           05  DW-YYYYMMDD         PIC 9(8).
           05  DW-PARTS REDEFINES DW-YYYYMMDD.
               10  DW-YEAR         PIC 9(4).
               10  DW-MONTH        PIC 9(2).
               10  DW-DAY          PIC 9(2).
