      *  Return codes of the batch jobs.
       01  ERROR-CODES.
           05  EC-OK               PIC 9(2) VALUE 00.
           05  EC-NOT-FOUND        PIC 9(2) VALUE 10.
           05  EC-ABEND            PIC 9(2) VALUE 99.
