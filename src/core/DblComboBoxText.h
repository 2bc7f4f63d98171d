#pragma once

#include "core/Linhas.h"

#include <QComboBox>
#include <QVariant>

// Look-up drop-down: a sorted list filled from rows, one item per row showing
// `CampoDesc`, with the row's `CampoChave` in the item data. Typing completes
// from the first item that starts with what was typed. With `Localiza` set,
// leaving the box with a text that matches no row, neither by key number nor
// by text, keeps the focus in it.
class TDblComboBoxText : public QComboBox
{
    Q_OBJECT

public:
    explicit TDblComboBoxText(QWidget* parent = nullptr);

    QString CampoChave() const { return m_campoChave; }
    void setCampoChave(const QString& campo) { m_campoChave = campo; }
    QString CampoDesc() const { return m_campoDesc; }
    void setCampoDesc(const QString& campo) { m_campoDesc = campo; }
    bool Localiza() const { return m_localiza; }
    void setLocaliza(bool localiza) { m_localiza = localiza; }

    // Fills the list from `linhas` (set the field names first); the text is emptied.
    void setDataSet(const Linhas& linhas);

    // The key of the item whose text is in the box; null when the text matches none.
    QVariant chave() const;
    // Shows the item with that key; empties the box when there is none.
    void setChave(const QVariant& chave);
    // Position of the item matching `texto` (any case) by its text, its
    // description or its code, or else, when `texto` is a whole number, by its
    // key; -1 when none.
    int localiza(const QString& texto) const;

protected:
    enum Papel { PapelDesc = Qt::UserRole + 1, PapelCod };

    virtual QString textoItem(const QSqlRecord& linha) const;
    virtual QString codigoItem(const QSqlRecord&) const { return {}; }
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_campoChave;
    QString m_campoDesc;
    bool m_localiza = false;
};

// The same with a code column: each item reads as the code left-filled with
// '_' to six characters, two blanks and the text.
class TDblComboBoxDescText : public TDblComboBoxText
{
    Q_OBJECT

public:
    explicit TDblComboBoxDescText(QWidget* parent = nullptr) : TDblComboBoxText(parent) {}

    QString CampoCod() const { return m_campoCod; }
    void setCampoCod(const QString& campo) { m_campoCod = campo; }

protected:
    QString textoItem(const QSqlRecord& linha) const override;
    QString codigoItem(const QSqlRecord& linha) const override;

private:
    QString m_campoCod;
};
