#include <QGuiApplication>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "one_action_summary.h"
#include "screens_fixture.h"
#include "translations.h"

Q_IMPORT_QML_PLUGIN(VantorPlugin)

using namespace vantor;

namespace {

// Every text the visible items of the window show.
void collectTexts(QQuickItem *item, QStringList &out)
{
    if (!item->isVisible())
        return;
    const QVariant text = item->property("text");
    if (text.isValid() && !text.toString().isEmpty())
        out.append(text.toString());
    for (QQuickItem *child : item->childItems())
        collectTexts(child, out);
}

QStringList shownTexts(const test::ScreensFixture &f)
{
    QStringList texts;
    collectTexts(f.window->contentItem(), texts);
    return texts;
}

const QLocale german(QLocale::German, QLocale::Germany);

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qml::prepareQuickUi(); }
    void cleanup() { qml::installTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)); }
    void languageFromTheLocale_data();
    void languageFromTheLocale();
    void germanScreens();
    void switchingBackGivesEnglish();
};

void TestTranslations::languageFromTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << german << QStringLiteral("de");
    QTest::newRow("Austrian German") << QLocale(QLocale::German, QLocale::Austria) << QStringLiteral("de");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << QString();
    QTest::newRow("French falls back to English") << QLocale(QLocale::French, QLocale::France) << QString();
}

void TestTranslations::languageFromTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, language);
    QCOMPARE(qml::installTranslations(*qApp, locale), language);
    const QString expected = language.isEmpty() ? QStringLiteral("Connected") : QStringLiteral("Verbunden");
    QCOMPARE(connectionStatusText(ConnectionStatus::connected), expected);
}

void TestTranslations::germanScreens()
{
    QCOMPARE(qml::installTranslations(*qApp, german), QStringLiteral("de"));
    test::ScreensFixture f;
    QVERIFY(f.ready());

    // Texts of the QML catalogue and of the view models (C++), with values filled in.
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/device-info")));
    QTRY_COMPARE(f.text(QStringLiteral("screenTitle")), QStringLiteral("Geräteinformationen"));
    QStringList texts = shownTexts(f);
    for (const char *expected : {"Seriennummer", "Firmware-Version", "Geräteeinstellungen zurücksetzen"})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), qPrintable(texts.join(QLatin1String(" | "))));

    f.router->push(QStringLiteral("/vone/action-summary"));
    QTRY_VERIFY(shownTexts(f).contains(QStringLiteral("Bluetooth-Gerät 1")));
    texts = shownTexts(f);
    QVERIFY2(texts.contains(QStringLiteral("Klinkenbuchse")), qPrintable(texts.join(QLatin1String(" | "))));
    QVERIFY(std::any_of(texts.cbegin(), texts.cend(),
                        [](const QString &t) { return t.endsWith(QLatin1String(" Aktion")) || t.endsWith(QLatin1String(" Aktionen")); }));
    QVERIFY(!texts.contains(QStringLiteral("Jack")));
}

void TestTranslations::switchingBackGivesEnglish()
{
    QCOMPARE(qml::installTranslations(*qApp, german), QStringLiteral("de"));
    QCOMPARE(qml::installTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)), QString());
    test::ScreensFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.open(QStringLiteral("Vantor One"), QStringLiteral("/vone/device-info")));
    QTRY_COMPARE(f.text(QStringLiteral("screenTitle")), QStringLiteral("Device Information"));
    QVERIFY(shownTexts(f).contains(QStringLiteral("Serial Number")));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
