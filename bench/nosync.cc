// nosync: a preload library that turns fsync and fdatasync into no-ops, so the bench
// can show how much of a run is spent waiting for the disk. Measurement only.
extern "C" {
int fsync(int) { return 0; }
int fdatasync(int) { return 0; }
}
