#pragma once
// The local time zone read once per process. With TZ unset, every mktime
// and localtime call checks the zone file again (a system call), and the
// player records clear a dozen times a second an input. TZ naming that same
// file keeps the same zone, read once; a TZ already set stays as it is.

#include <cstdlib>

inline void readLocalZoneOnce() { ::setenv("TZ", ":/etc/localtime", 0); }
