#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// `project` in its JSON form with the member `field` of `group` set to `value`.
inline QJsonObject withValue(QJsonObject project, const QString &group, const QString &field, const QJsonValue &value)
{
    QJsonObject members = project.value(group).toObject();
    members.insert(field, value);
    project.insert(group, members);
    return project;
}
