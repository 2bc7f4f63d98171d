/*
 * Edits the phones of one person inside the list-and-edit base. The grid's phone column is shown
 * through formataNumero, while the stored value stays as typed. The phone type is stored as a
 * digit from "1" to "4" that mirrors the combo's item order: mostra turns the digit into an index
 * and digitado turns the index back. limpaCampos resets the type to the first item, and valida
 * requires only the number.
 */
#include "registry/FrmTelefone.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Formulario.h"

#include <QComboBox>
#include <QGridLayout>
#include <QTableView>

using Formulario::campo;
using Formulario::nomeado;

TfrmTelefone::TfrmTelefone(const Abertura& abertura, QWidget* parent)
    : TfrmListaEdicao(QStringLiteral("id_telefone"), abertura, parent)
{
    setupUi();
    setRelerAposErro(true);
}

// Anything with a non-digit after trimming is returned unchanged. Eight or nine digits get a
// hyphen before the last four: "12345678" becomes "1234-5678" and "912345678" becomes
// "91234-5678". Any other length, including an empty string, is returned untouched.
QString TfrmTelefone::formataNumero(const QString& telefone)
{
    const QString numero = telefone.trimmed();
    for (const QChar c : numero) {
        if (!c.isDigit())
            return telefone;
    }
    // Mobile numbers have nine digits: the hyphen goes before the last four, never cutting a digit off.
    if (numero.size() == 8 || numero.size() == 9)
        return numero.left(numero.size() - 4) + u'-' + numero.right(4);
    return telefone;
}

void TfrmTelefone::setupUi()
{
    setObjectName(QStringLiteral("frmTelefone"));
    setWindowTitle(QStringLiteral("Telefone"));

    grade()->setObjectName(QStringLiteral("DbgTelefone"));
    // Only the phone column has a display formatter; the others show the stored text.
    modelo()->setColunas({{QStringLiteral("ddi"), QStringLiteral("DDI")},
                          {QStringLiteral("ddd"), QStringLiteral("DDD")},
                          {QStringLiteral("telefone"), QStringLiteral("Telefone"),
                           [](const QVariant& v) { return formataNumero(v.toString()); }},
                          {QStringLiteral("ramal"), QStringLiteral("Ramal")},
                          {QStringLiteral("Tipo"), QStringLiteral("Tipo")}});
    grade()->setMinimumSize(460, 200);

    QWidget* p = painel();
    txtDDI = nomeado(new TEditMaiusculo(6, p), "txtDDI");
    txtDDD = nomeado(new TEditMaiusculo(4, p), "txtDDD");
    txtTelefone = nomeado(new TEditMaiusculo(12, p), "txtTelefone");
    txtRamal = nomeado(new TEditMaiusculo(10, p), "txtRamal");
    cbxTipo = nomeado(new QComboBox(p), "cbxTipo");
    cbxTipo->addItems(
        {QStringLiteral("Residencial"), QStringLiteral("Comercial"), QStringLiteral("Fax"), QStringLiteral("Celular")});

    // Both area-code boxes are six zero-widths plus 16 pixels of padding wide.
    const int largura = txtDDI->fontMetrics().horizontalAdvance(u'0');
    txtDDI->setMaximumWidth(largura * 6 + 16);
    txtDDD->setMaximumWidth(largura * 6 + 16);

    auto* layout = new QGridLayout(p);
    layout->setContentsMargins(0, 4, 0, 0);
    campo(layout, 0, 0, QStringLiteral("DDI"), txtDDI);
    campo(layout, 0, 1, QStringLiteral("DDD"), txtDDD);
    campo(layout, 0, 2, QStringLiteral("Telefone *"), txtTelefone);
    campo(layout, 0, 3, QStringLiteral("Ramal"), txtRamal);
    campo(layout, 0, 4, QStringLiteral("Tipo"), cbxTipo);
    layout->setColumnStretch(2, 2);
    layout->setColumnStretch(3, 1);
    layout->setColumnStretch(4, 1);
}

QWidget* TfrmTelefone::primeiroCampo() const
{
    return txtDDI;
}

void TfrmTelefone::carregaCampos(const QSqlRecord& linha)
{
    mostra(TDmTelefone::registro(linha));
}

void TfrmTelefone::mostra(const Telefone& t)
{
    // Area codes may come padded from older data.
    txtDDI->carrega(t.ddi.trimmed());
    // Trimming happens only on display. digitado saves what the boxes hold, so padding is removed
    // on the next save.
    txtDDD->carrega(t.ddd.trimmed());
    txtTelefone->carrega(t.telefone);
    txtRamal->carrega(t.ramal);
    // A type outside '1'-'4' shows no item; it stays stored unless the user picks one.
    const QString tipo = t.tpTelefone.value_or(QString()).trimmed();
    // Example: "3" gives 3 - 1 = 2, which is Fax. An empty or longer value gives -1.
    const int posicao = tipo.size() == 1 ? tipo.at(0).unicode() - u'1' : -1;
    // Indexes outside the four items, such as a stored "7", select no item.
    cbxTipo->setCurrentIndex(posicao >= 0 && posicao < cbxTipo->count() ? posicao : -1);
}

Telefone TfrmTelefone::digitado() const
{
    Telefone t;
    t.idPessoa = iId_Pessoa;
    t.ddi = txtDDI->text();
    t.ddd = txtDDD->text();
    t.telefone = txtTelefone->text();
    t.ramal = txtRamal->text();
    // Index 0 is saved as "1". With no item selected, tpTelefone is left unset.
    if (cbxTipo->currentIndex() >= 0)
        t.tpTelefone = QString::number(cbxTipo->currentIndex() + 1);
    return t;
}

void TfrmTelefone::limpaCampos()
{
    txtDDI->clear();
    txtDDD->clear();
    txtTelefone->clear();
    txtRamal->clear();
    // A cleared form selects Residencial rather than no item, so new phones start as type "1".
    cbxTipo->setCurrentIndex(0);
}

bool TfrmTelefone::valida(Operacao)
{
    if (txtTelefone->text().trimmed().isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Telefone obrigatório !"));
        txtTelefone->setFocus();
        // A blank number warns, focuses the field and calls MostraDados before answering false.
        MostraDados();
        return false;
    }
    return true;
}

QVariant TfrmTelefone::gravaRegistro(Operacao operacao, const QVariant& chave)
{
    Telefone t = digitado();
    // On insertion, the key is replaced by the id that Incluir returns; on alteration it is kept.
    t.idTelefone = chave.toInt();
    if (operacao == Operacao::Inclusao)
        t.idTelefone = m_dm.Incluir(t);
    else
        m_dm.Alterar(t);
    return t.idTelefone;
}

TfrmTelefone* criaTelefone(const Abertura& abertura, int idPessoa)
{
    auto* janela = new TfrmTelefone(abertura);
    // The person is set on the new window before it is returned to the caller.
    janela->iId_Pessoa = idPessoa;
    return janela;
}
