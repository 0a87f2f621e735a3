#pragma once

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

namespace zephlin::test {

// The child control of that objectName; a missing control fails the test (and gives nullptr).
template <typename T>
T* findControl(const QObject* root, const char* name) {
    T* control = root->findChild<T*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

}  // namespace zephlin::test
