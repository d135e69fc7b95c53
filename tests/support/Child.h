#pragma once

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace tessaly::test {

// The child of that object name; a test that asks for a missing one fails with its name.
template <typename T>
T& Child(QObject& parent, const QString& name)
{
    T* child = parent.findChild<T*>(name);
    if (child == nullptr) {
        throw std::runtime_error("no widget " + name.toStdString());
    }
    return *child;
}

template <typename T>
T& Child(QObject& parent, const char* name)
{
    return Child<T>(parent, QString::fromLatin1(name));
}

} // namespace tessaly::test
