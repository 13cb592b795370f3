/* Date helpers for the COBOL programs. */
#include "DATEUTIL.H"

/* Days since 1970-01-01 of a proleptic Gregorian date. */
static long DaysFromCivil(int year, int month, int day)
{
    long era, yoe, doy, doe;
    year -= month <= 2;
    era = (year >= 0 ? year : year - 399) / 400;
    yoe = year - era * 400;
    doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

static int Digits(const char *text, int count)
{
    int value = 0;
    while (count-- > 0) value = value * 10 + (*text++ - '0');
    return value;
}

long DaysBetween(const char *fromYyyymmdd, const char *toYyyymmdd)
{
    return DaysFromCivil(Digits(toYyyymmdd, 4), Digits(toYyyymmdd + 4, 2), Digits(toYyyymmdd + 6, 2)) -
           DaysFromCivil(Digits(fromYyyymmdd, 4), Digits(fromYyyymmdd + 4, 2), Digits(fromYyyymmdd + 6, 2));
}
