// Large pages for the tool's tables, where the system has them.
#pragma once

// On Linux, asks that the program's static tables (the word table, the keys, the lookup's
// summary and copies, the sort's records: up to some 80 MB touched for the largest lists) be
// backed by 2 MB pages: a large list then costs a few hundred page faults instead of some twenty
// thousand, and its hash and sort miss the TLB far less. Elsewhere, or where the kernel does not
// take the advice, it changes nothing.
void adviseLargePages();
