/*
 * Edits the contact people of one person in a list-and-edit window, through the TfrmListaEdicao
 * hooks it overrides. lerLinhas fills the grid, carregaCampos shows a row through mostra, and
 * valida runs before gravaRegistro saves what digitado reads from the fields. The phone combo is
 * filled from the person's phones, so each contact can point at one phone by its id. The rows and
 * the phones are both read for iId_Pessoa, so criaContato sets it before the window is shown.
 */
#include "registry/FrmContato.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Formulario.h"
#include "registry/FrmTelefone.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QTableView>

TCbxTelefoneContato::TCbxTelefoneContato(QWidget* parent) : TDblComboBoxText(parent)
{
    setCampoChave(QStringLiteral("id_telefone"));
    setCampoDesc(QStringLiteral("telefone"));
}

QString TCbxTelefoneContato::textoItem(const QSqlRecord& linha) const
{
    const QString ddd = linha.value(QStringLiteral("ddd")).toString().trimmed();
    const QString numero = TfrmTelefone::formataNumero(linha.value(QStringLiteral("telefone")).toString());
    // A record with area code "11" reads "(11) " followed by the formatted number; a blank area
    // code gives the formatted number alone.
    return ddd.isEmpty() ? numero : QStringLiteral("(%1) %2").arg(ddd, numero);
}

QVariant TCbxTelefoneContato::idTelefone() const
{
    // The item chosen from the list, by its id; a typed text by the look-up.
    const int atual = currentIndex();
    // Comparing texts catches a selected item whose text the user has since typed over; in that
    // case the look-up by text in chave() decides instead of the old selection.
    if (atual >= 0 && itemText(atual) == currentText())
        return itemData(atual);
    return chave();
}

using Formulario::campo;
using Formulario::nomeado;

TfrmContato::TfrmContato(const Abertura& abertura, QWidget* parent)
    : TfrmListaEdicao(QStringLiteral("id_contato"), abertura, parent)
{
    setupUi();
    setMostraErroBanco(false);
}

void TfrmContato::setupUi()
{
    setObjectName(QStringLiteral("frmContato"));
    setWindowTitle(QStringLiteral("Contato"));

    grade()->setObjectName(QStringLiteral("DbgContato"));
    modelo()->setColunas(
        {{QStringLiteral("nome"), QStringLiteral("Nome")}, {QStringLiteral("email"), QStringLiteral("Email")}});
    grade()->setMinimumSize(560, 200);

    QWidget* p = painel();
    txtNome = nomeado(new TEditMaiusculo(60, p), "txtNome");
    txtEmail = nomeado(new TEditMaiusculo(50, p), "txtEmail");
    cbxTelefone = nomeado(new TCbxTelefoneContato(p), "cbxTelefone");
    cbxTelefone->setMinimumContentsLength(16);
    txtObs = nomeado(new TEditMaiusculo(100, p), "txtObs");

    auto* layout = new QGridLayout(p);
    layout->setContentsMargins(0, 4, 0, 0);
    campo(layout, 0, 0, QStringLiteral("Nome *"), txtNome);
    campo(layout, 0, 1, QStringLiteral("Email"), txtEmail);
    campo(layout, 2, 0, QStringLiteral("Telefone"), cbxTelefone);
    campo(layout, 2, 1, QStringLiteral("Observação"), txtObs);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
}

void TfrmContato::aoMostrar()
{
    // The phones first, so the first contact shows its phone.
    cbxTelefone->setDataSet(m_dm.MostraTelefone(iId_Pessoa));
    TfrmListaEdicao::aoMostrar();
}

void TfrmContato::carregaCampos(const QSqlRecord& linha)
{
    mostra(TDmContato::registro(linha));
}

void TfrmContato::mostra(const Contato& c)
{
    txtNome->carrega(c.nome);
    txtEmail->carrega(c.email);
    txtObs->carrega(c.observacao);
    // A phone deleted meanwhile shows nothing; the stored id stays until the contact is saved again.
    cbxTelefone->setChave(c.idTelefone ? QVariant(*c.idTelefone) : QVariant());
    // Long texts show from their beginning.
    for (QLineEdit* campo : painel()->findChildren<QLineEdit*>())
        campo->setCursorPosition(0);
}

Contato TfrmContato::digitado() const
{
    Contato c;
    // The contact is always saved under the person the window was opened for, whatever row is
    // selected.
    c.idPessoa = iId_Pessoa;
    c.nome = txtNome->text();
    c.email = txtEmail->text();
    c.observacao = txtObs->text();
    const QVariant telefone = cbxTelefone->idTelefone();
    // When the text matches no phone, idTelefone stays unset and the contact is saved without a
    // phone.
    if (!telefone.isNull())
        c.idTelefone = telefone.toInt();
    return c;
}

void TfrmContato::limpaCampos()
{
    txtNome->clear();
    txtEmail->clear();
    txtObs->clear();
    // An empty key clears both the choice and the text.
    cbxTelefone->setChave({});
}

bool TfrmContato::valida(Operacao)
{
    // Trimming makes a name of only spaces count as missing.
    if (txtNome->text().trimmed().isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Nome obrigatório !"));
        txtNome->setFocus();
        return false;
    }
    return true;
}

QVariant TfrmContato::gravaRegistro(Operacao operacao, const QVariant& chave)
{
    Contato c = digitado();
    // On an inclusion the incoming key is replaced by the id Incluir returns; on an alteration the
    // key is returned unchanged.
    c.idContato = chave.toInt();
    if (operacao == Operacao::Inclusao)
        c.idContato = m_dm.Incluir(c);
    else
        m_dm.Alterar(c);
    return c.idContato;
}

TfrmContato* criaContato(const Abertura& abertura, int idPessoa)
{
    auto* janela = new TfrmContato(abertura);
    // The person must be set here, before showing, because aoMostrar reads the phones and rows for
    // iId_Pessoa.
    janela->iId_Pessoa = idPessoa;
    return janela;
}
