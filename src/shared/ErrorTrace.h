// The record of the last trapped failure. Each record overwrites the previous one; nothing keeps a
// history. Recording goes through RecordError (frame/ErrorTraceLog.h), which then calls ErrorSink.
#pragma once
#include <QString>

struct ErrorTrace {
    QString ErrLocation;     // label of the procedure that trapped it, e.g. "MODULE GetOptions"
    float ErrNumber = 0;     // the error's number
    QString ErrDescription;  // its description
    QString ErrLastDllError; // the last system error code (errno) as decimal text
};

// Error numbers with the meanings (and descriptions) the rest of the program relies on.
namespace ErrNo {
constexpr int InvalidCall = 5;    // "Invalid procedure call or argument"
constexpr int Overflow = 6;       // "Overflow"
constexpr int OutOfRange = 9;     // "Subscript out of range"
constexpr int TypeMismatch = 13;  // "Type mismatch"
constexpr int FileNotFound = 53;  // "File not found"
constexpr int PermissionDenied = 70; // "Permission denied"
constexpr int FileAccess = 75;    // "Path/File access error"
constexpr int PathNotFound = 76;  // "Path not found"
}
