/*
 * Edits the works of one medley in the list-and-edit frame: the grid lists each row's original
 * title, and the panel holds one work code with its title beside it. The data module's MostraObra
 * checks the code in three cases: the Valida button, Enter, or the work picker filling the box.
 * valida repeats the check on save. gravaRegistro either inserts the work under iId_PoutPorrit or
 * changes the work of the current row.
 */
#include "works/FrmPoutPorritObra.h"

#include "core/Dialogs.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"
#include "core/Protegido.h"
#include "works/CodigoPoutPorrit.h"
#include "works/FrmListaObras.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Formulario;

TfrmPoutPorritObra::TfrmPoutPorritObra(const Abertura& abertura, QWidget* parent)
    : TfrmListaEdicao(QStringLiteral("id_poutporrit_obra"), abertura, parent)
{
    setupUi();
    // A refused save shows the list as it is now.
    setRelerAposErro(true);
}

void TfrmPoutPorritObra::setupUi()
{
    setObjectName(QStringLiteral("frmPoutPorritObra"));
    setWindowTitle(QStringLiteral("Obras do Pout-Pourrit"));
    grade()->setObjectName(QStringLiteral("DbgPoutPorritObra"));
    modelo()->setColunas({{QStringLiteral("titulo_original"), QStringLiteral("Obra")}});
    grade()->setMinimumSize(460, 220);

    auto* grupo = new QGroupBox(QStringLiteral("Obra *"), painel());
    grupo->setObjectName(QStringLiteral("pnlObra"));
    txtCodObra = nomeado(new QLineEdit(grupo), "txtCodObra");
    txtCodObra->setMaxLength(10);
    // The box is as wide as ten zeros plus room for its frame, matching the 10-character limit.
    txtCodObra->setMaximumWidth(txtCodObra->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    // The box handles Enter itself, and returnPressed leads to enterNoCodigo.
    TfrmFormBasico::declaraEnterProprio(txtCodObra);
    conectaProtegido(txtCodObra, &QLineEdit::returnPressed, this, &TfrmPoutPorritObra::enterNoCodigo);
    btnBuscaObra = nomeado(new QToolButton(grupo), "btnBuscaObra");
    btnBuscaObra->setToolTip(QStringLiteral("Valida Obra"));
    btnBuscaObra->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    conectaProtegido(btnBuscaObra, &QToolButton::clicked, this, &TfrmPoutPorritObra::btnBuscaObraClick);
    btnLocalizaObra = nomeado(new QToolButton(grupo), "btnLocalizaObra");
    btnLocalizaObra->setToolTip(QStringLiteral("Busca Obra"));
    btnLocalizaObra->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    conectaProtegido(btnLocalizaObra, &QToolButton::clicked, this, &TfrmPoutPorritObra::btnLocalizaObraClick);
    lblNmObra = nomeado(new QLabel(grupo), "lblNmObra");
    // Leaves room for about 40 average characters of title.
    lblNmObra->setMinimumWidth(lblNmObra->fontMetrics().averageCharWidth() * 40);

    auto* linha = new QHBoxLayout(grupo);
    linha->addWidget(txtCodObra);
    linha->addWidget(btnBuscaObra);
    linha->addWidget(btnLocalizaObra);
    linha->addWidget(lblNmObra, 1);
    auto* layout = new QVBoxLayout(painel());
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(grupo);
}

void TfrmPoutPorritObra::carregaCampos(const QSqlRecord& linha)
{
    mostra(TDmPoutPorritObra::registro(linha));
}

void TfrmPoutPorritObra::mostra(const ObraDoPoutPorrit& linha)
{
    txtCodObra->setText(linha.idObra > 0 ? QString::number(linha.idObra) : QString());
    lblNmObra->setText(linha.tituloOriginal);
}

void TfrmPoutPorritObra::limpaCampos()
{
    txtCodObra->clear();
    lblNmObra->clear();
}

QWidget* TfrmPoutPorritObra::primeiroCampo() const
{
    return txtCodObra;
}

bool TfrmPoutPorritObra::valida(Operacao)
{
    const auto recusa = [this](const QString& texto) {
        Dialogs::warning(captionAtencao(), texto);
        txtCodObra->setFocus();
        return false;
    };
    if (txtCodObra->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Selecione uma Obra !"));
    // A code that is no number names no work.
    const auto codigo = codigoDecimal(txtCodObra->text());
    // A valid number with no matching work row gets the same refusal as text that is not a number.
    if (!codigo || m_dm.MostraObra(*codigo).isEmpty())
        return recusa(QStringLiteral("Código da obra inválido!"));
    return true;
}

QVariant TfrmPoutPorritObra::gravaRegistro(Operacao operacao, const QVariant& chave)
{
    const int obra = codigoDecimal(txtCodObra->text()).value_or(0);
    // An insert answers the new key from Incluir. A change keeps the key it was given.
    if (operacao == Operacao::Inclusao)
        return m_dm.Incluir(iId_PoutPorrit, obra);
    m_dm.Alterar(chave.toInt(), obra);
    return chave;
}

void TfrmPoutPorritObra::enterNoCodigo()
{
    const QString codigo = txtCodObra->text().trimmed();
    // Text other than blank or "0" is validated. A blank or "0" opens the picker.
    if (!codigo.isEmpty() && codigo != u"0")
        btnBuscaObraClick();
    else
        btnLocalizaObraClick();
}

void TfrmPoutPorritObra::btnBuscaObraClick()
{
    const QString texto = txtCodObra->text().trimmed();
    if (texto.isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Digite o código da obra!"));
        txtCodObra->setFocus();
        return;
    }
    // A "0", as left in the box by a cancelled picker, stops here without any warning.
    if (texto == u"0")
        return;
    const auto codigo = codigoDecimal(texto);
    if (!codigo) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Digite apenas números!"));
        txtCodObra->setFocus();
        return;
    }
    const Linhas obra = m_dm.MostraObra(*codigo);
    // An unknown id clears both the box and the title, so no stale title stays beside a bad code.
    if (obra.isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Obra não encontrada!"));
        txtCodObra->clear();
        lblNmObra->clear();
        txtCodObra->setFocus();
        return;
    }
    // The title comes from the first row returned.
    lblNmObra->setText(TDmPoutPorritObra::registro(obra.at(0)).tituloOriginal);
}

void TfrmPoutPorritObra::btnLocalizaObraClick()
{
    TfrmListaObras seletor(this);
    seletor.pesquisa();
    // Codigo is the chosen work's id, or 0 on cancel. The validation that follows then either
    // shows the title or stops quietly on "0".
    txtCodObra->setText(QString::number(seletor.Codigo()));
    btnBuscaObraClick();
}
