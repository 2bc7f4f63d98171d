#pragma once

#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "core/Clock.h"
#include "core/CurrentUser.h"
#include "core/RegionalFormats.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <stdexcept>

// The control named `nome` inside `janela`; a missing one is a broken test, not a failing window.
template <typename T> T* controle(const QObject* janela, const QString& nome)
{
    T* c = janela->findChild<T*>(nome);
    if (!c)
        throw std::logic_error("no control named " + nome.toStdString());
    return c;
}

// Types `texto` key by key, accented letters included, as a user would.
inline void digita(QWidget* campo, const QString& texto)
{
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// What a grid shows in column `c`, top to bottom.
inline QStringList coluna(const QAbstractItemView* grade, int c)
{
    QStringList textos;
    const QAbstractItemModel* modelo = grade->model();
    for (int i = 0; i < modelo->rowCount(); ++i)
        textos << modelo->index(i, c).data().toString();
    return textos;
}

// What a window test runs in: a fresh database, scripted dialogs and the MDI
// area of the main window. Made in a test's init() and dropped in cleanup(),
// it discards the windows the test opened before the database goes.
//
// A window that stamps its rows wants a known moment and user: give the
// fixture an Ambiente, and it also applies the office's regional formats,
// fixes the clock and names the user.
class FixtureJanela
{
public:
    struct Ambiente
    {
        QDateTime agora = QDateTime(QDate(2026, 4, 5), QTime(6, 7, 8));
        QString usuario = QStringLiteral("ana");
    };

    FixtureJanela()
    {
        m_area.resize(1000, 800);
        m_area.show();
    }
    explicit FixtureJanela(const Ambiente& ambiente)
    {
        RegionalFormats::aplicar();
        Clock::setFixed(ambiente.agora);
        CurrentUser::setOverride(ambiente.usuario);
        m_area.resize(1000, 800);
        m_area.show();
    }
    // The windows go first, while their database and dialogs still exist.
    ~FixtureJanela() { qDeleteAll(m_area.subWindowList()); }

    FixtureJanela(const FixtureJanela&) = delete;
    FixtureJanela& operator=(const FixtureJanela&) = delete;

    // Shows `janela` as a child of the MDI area, as the menu does.
    template <typename T> T* abre(T* janela)
    {
        m_area.addSubWindow(janela);
        janela->show();
        m_ultima = janela;
        return janela;
    }

    // The open window of type T in the MDI area (opened by the test or by
    // another window); nullptr when none is open.
    template <typename T> T* janela() const
    {
        for (QMdiSubWindow* w : m_area.subWindowList())
            if (auto* j = qobject_cast<T*>(w))
                return j;
        return nullptr;
    }

    // The control named `nome` in the window abre() showed last.
    template <typename T> T* controle(const QString& nome) const
    {
        if (!m_ultima)
            throw std::logic_error("no window opened for control " + nome.toStdString());
        return ::controle<T>(m_ultima.data(), nome);
    }
    template <typename T> T* controle(const char* nome) const { return controle<T>(QString::fromLatin1(nome)); }

    QSqlDatabase db() { return m_banco.db(); }
    TempDatabase& banco() { return m_banco; }
    ScriptedDialogs& dialogs() { return m_dialogs; }
    QMdiArea& area() { return m_area; }

private:
    TempDatabase m_banco;
    ScriptedDialogs m_dialogs;
    QMdiArea m_area;
    QPointer<QWidget> m_ultima;
};
