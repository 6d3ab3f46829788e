// Test helper: sets or clears an environment variable for one scope and puts the old value back after.
#pragma once

#include <QByteArray>
#include <QtGlobal>

class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value, bool set = true)
        : name_(name), hadValue_(qEnvironmentVariableIsSet(name)), oldValue_(qgetenv(name))
    {
        if (set)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    static ScopedEnv unset(const char* name) { return ScopedEnv(name, {}, false); }
    ~ScopedEnv()
    {
        if (hadValue_)
            qputenv(name_, oldValue_);
        else
            qunsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    bool hadValue_;
    QByteArray oldValue_;
};
