/* Resource ids of the module. Plain #defines: windres reads this too. */
#pragma once

/* String table */
#define IDS_MENU_TEXT          1  /* the command's menu text, also the plug-in's name */
#define IDS_STATUS_MESSAGE     2  /* the command's status-bar hint */
#define IDS_UNINSTALL_CONFIRM  3
#define IDS_AUTHOR             4
#define IDS_VERSION_TEXT       5

/* Toolbar bitmaps: 16 x 16 and 24 x 24 of each kind */
#define IDB_COMMAND_16         101  /* 16 colours */
#define IDB_COMMAND_24         102
#define IDB_256_16             103
#define IDB_256_24             104
#define IDB_256_DISABLED_16    105
#define IDB_256_DISABLED_24    106
#define IDB_256_OPEN_16        107
#define IDB_256_OPEN_24        108
#define IDB_TRUE_16            109
#define IDB_TRUE_24            110
#define IDB_TRUE_DISABLED_16   111
#define IDB_TRUE_DISABLED_24   112
#define IDB_TRUE_OPEN_16       113
#define IDB_TRUE_OPEN_24       114

/* Properties dialog */
#define IDD_PROPERTIES         101

/* Controls of the properties dialog. Row r's edit is IDC_DIRECTORY_BASE + r,
   except row 1, whose edit is IDC_DIRECTORY_1 (there is no control 1001). */
#define IDC_DIRECTORY_1        1000
#define IDC_DIRECTORY_BASE     1000
#define IDC_EXTENSION_BASE     1050  /* + e, e from 1 to 5 */
#define IDC_BROWSE_BASE        1100  /* + r, r from 1 to 20 */
