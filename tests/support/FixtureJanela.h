#pragma once

#include "ScriptedDialogs.h"
#include "TempDatabase.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QMdiArea>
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
class FixtureJanela
{
public:
    FixtureJanela()
    {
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
        return janela;
    }

    QSqlDatabase db() { return m_banco.db(); }
    TempDatabase& banco() { return m_banco; }
    ScriptedDialogs& dialogs() { return m_dialogs; }
    QMdiArea& area() { return m_area; }

private:
    TempDatabase m_banco;
    ScriptedDialogs m_dialogs;
    QMdiArea m_area;
};
