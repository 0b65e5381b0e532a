/*
 * Percent-encodes mailto parts through QUrl; an address also leaves "@" unencoded.
 */
#include "shell/core/MailtoText.h"

#include <QUrl>

QString MailtoText(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

QString MailtoAddress(const QString& address)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(address, QByteArrayLiteral("@")));
}
