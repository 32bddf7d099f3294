#pragma once
// What a test asks of the system it runs on, in the same words everywhere.

// True when the test runs with the rights to write any file (root).
// Never on Windows: a read-only file stays read-only for everyone.
bool RunsAsRoot();
