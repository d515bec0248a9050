// The I/O codes of the message table (IoErrorMessage) for the failures of
// the POSIX calls under the text file:
//   EACCES, EPERM, EROFS, EISDIR, ETXTBSY       5  File access denied
//   ENOENT, ENOTDIR, ENAMETOOLONG, ELOOP        3  Invalid filename (a
//                                                  directory on the path
//                                                  does not exist)
//   EMFILE, ENFILE                              4  Too many open files
//   ENOSPC, EDQUOT                            112  I/O error 112 (disk full)
//   EWOULDBLOCK (another writer holds the file) 32 I/O error 32 (sharing)
//   EIO                                      1117  I/O error 1117 (device)
//   EPIPE (the reader of a pipe has gone)     232  I/O error 232 (the pipe
//                                                  is being closed)
//   any other errno value e                1000+e  I/O error 1000+e
// The numbers without a row of their own are those of the Windows system
// errors of the same failures, so a file fails with the same message on
// either system.
#pragma once

int IoCodeFromErrno(int error);
