/* Date helpers for the COBOL programs: dates are 8 digits, YYYYMMDD. */
#ifndef DATEUTIL_H
#define DATEUTIL_H

long DaysBetween(const char *fromYyyymmdd, const char *toYyyymmdd);

#endif
