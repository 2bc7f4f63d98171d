#include "export/InspecaoExportacao.h"

#include "export/LayoutExportacao.h"

#include <QDate>

namespace {

// Empty text counts as all digits, so callers must check for emptiness themselves.
bool soDigitos(const QString& s)
{
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString problemaCampo(const Campo& campo, const QString& valor)
{
    // A field cut short by the end of the record is reported as incomplete before any other check.
    if (valor.size() < campo.largura)
        return QStringLiteral("campo incompleto");
    switch (campo.preenchimento) {
    case Preenchimento::Constante:
        return valor == campo.constante ? QString() : QStringLiteral("esperado \"%1\"").arg(campo.constante);
    case Preenchimento::Data:
        // An all-zero date is the layouts' empty date and passes; any other value must be a real
        // day in ddMMyyyy order.
        if (valor == u"00000000")
            return {};
        return QDate::fromString(valor, QStringLiteral("ddMMyyyy")).isValid() ? QString()
                                                                              : QStringLiteral("data inválida");
    case Preenchimento::ZerosEsquerda:
        // Zero-filled fields must not hold blanks; other content, such as letters, is not checked
        // here.
        return valor.contains(u' ') ? QStringLiteral("espaço em campo preenchido com zeros") : QString();
    // Text fields, as-is fields and right-zero-filled fields have no content rule.
    default:
        return {};
    }
}

void leCampos(RegistroInspecionado& r, const LayoutRegistro& layout, const QString& texto)
{
    r.tamanhoEsperado = layout.tamanho;
    r.descricao = layout.descricao;
    for (const Campo& campo : layout.campos) {
        CampoInspecionado c;
        c.posicao = campo.posicao;
        c.largura = campo.largura;
        c.nome = campo.nome;
        // Positions are 1-based. Taking mid past the end yields a shorter or empty value, which
        // problemaCampo then reports.
        c.valor = texto.mid(campo.posicao - 1, campo.largura);
        c.problema = problemaCampo(campo, c.valor);
        r.campos << c;
    }
    // The length check uses the decoded text after its trailing CR has been removed.
    if (r.tamanho != r.tamanhoEsperado)
        r.problemas << QStringLiteral("tamanho %1, esperado %2").arg(r.tamanho).arg(r.tamanhoEsperado);
}

QString valorCampo(const RegistroInspecionado& r, const QString& nome)
{
    // Returns the value of the first field with that name, or empty when the record has none, as
    // with a detail of unknown type, which has no fields.
    for (const CampoInspecionado& c : r.campos) {
        if (c.nome == nome)
            return c.valor;
    }
    return {};
}

void marca(RegistroInspecionado& r, const QString& nome, const QString& problema)
{
    for (CampoInspecionado& c : r.campos) {
        // Only the first problem of a field is kept, and a name missing from the record marks
        // nothing, so checking a field that a layout lacks has no effect.
        if (c.nome == nome && c.problema.isEmpty())
            c.problema = problema;
    }
}

} // namespace

bool RegistroInspecionado::temProblema() const
{
    // True when the record itself has a problem or any of its fields does.
    if (!problemas.isEmpty())
        return true;
    for (const CampoInspecionado& c : campos) {
        if (!c.problema.isEmpty())
            return true;
    }
    return false;
}

QStringList InspecaoArquivo::todosProblemas() const
{
    // File-level problems come first, then each record's own problems, then its field problems
    // together with each field's position.
    QStringList todos = problemas;
    for (const RegistroInspecionado& r : registros) {
        for (const QString& p : r.problemas)
            todos << QStringLiteral("Linha %1: %2").arg(r.linha).arg(p);
        for (const CampoInspecionado& c : r.campos) {
            if (!c.problema.isEmpty())
                todos << QStringLiteral("Linha %1, %2 (posição %3): %4")
                             .arg(r.linha)
                             .arg(c.nome)
                             .arg(c.posicao)
                             .arg(c.problema);
        }
    }
    return todos;
}

InspecaoArquivo inspecionaExportacao(const QByteArray& conteudo)
{
    InspecaoArquivo inspecao;
    // An empty file yields this single problem, no records, and trailer counts of -1.
    if (conteudo.isEmpty()) {
        inspecao.problemas << QStringLiteral("Arquivo vazio.");
        return inspecao;
    }
    QList<QByteArray> linhas = conteudo.split('\n');
    bool terminaComQuebra = false;
    // split leaves an empty last element when the data ends in '\n'. Removing it keeps that
    // newline from becoming an extra record, and the trailing newline itself is reported.
    if (linhas.last().isEmpty()) {
        terminaComQuebra = true;
        linhas.removeLast();
    }
    if (terminaComQuebra)
        inspecao.problemas << QStringLiteral("O último registro (rodapé) não deve terminar com quebra de linha.");

    QString registrante;
    QString pais;
    QString secaoAberta;
    for (int i = 0; i < linhas.size(); ++i) {
        QByteArray bytes = linhas.at(i);
        RegistroInspecionado r;
        r.linha = i + 1;
        const bool ultima = i + 1 == linhas.size();
        // Records must end in CR LF. In "A\r\nB" both lines pass: the first loses its CR, and the
        // last has none and needs none. In "A\nB" the first line is flagged. When the file ends
        // with a newline, even the last line must carry a CR.
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        else if (!ultima || terminaComQuebra)
            r.problemas << QStringLiteral("quebra de linha sem CR");
        // Any CR still present after the trailing one is removed sits inside the record.
        if (bytes.contains('\r'))
            r.problemas << QStringLiteral("CR no meio do registro");
        const QString texto = deWindows1252(bytes);
        r.tamanho = static_cast<int>(texto.size());

        // A one-line file has only this header: the loop never reaches the trailer branch, and the
        // check after the loop reports the missing trailer.
        if (i == 0) {
            leCampos(r, layoutRegistro(TipoRegistro::CabecalhoArquivo), texto);
            registrante = valorCampo(r, QStringLiteral("registrante"));
            pais = valorCampo(r, QStringLiteral("pais"));
        } else if (ultima) {
            leCampos(r, layoutRegistro(TipoRegistro::RodapeArquivo), texto);
            const QString det = valorCampo(r, QStringLiteral("qtd_registros"));
            const QString gru = valorCampo(r, QStringLiteral("qtd_grupos"));
            // Non-digits or an empty value make the declared count -1, which then differs from any
            // counted total.
            inspecao.detalhesRodape = soDigitos(det) && !det.isEmpty() ? det.toInt() : -1;
            inspecao.gruposRodape = soDigitos(gru) && !gru.isEmpty() ? gru.toInt() : -1;
            if (!secaoAberta.isEmpty())
                r.problemas << QStringLiteral("grupo %1 sem rodapé antes do fim do arquivo").arg(secaoAberta);
            // The first record always exists here, since this branch runs only from the second
            // line on.
            if (valorCampo(r, QStringLiteral("arquivo")) !=
                valorCampo(inspecao.registros.first(), QStringLiteral("arquivo")))
                marca(r, QStringLiteral("arquivo"), QStringLiteral("difere do cabeçalho"));
        } else {
            // Position 4 holds the level and positions 5 to 7 hold the section, matching the group
            // layouts and the prefix of the detail layouts.
            const QChar nivel = texto.size() > 3 ? texto.at(3) : QChar();
            const QString secao = texto.mid(4, 3);
            if (nivel == u'0') {
                r.tipo = QStringLiteral("0");
                r.secao = secao;
                leCampos(r, layoutRegistro(TipoRegistro::CabecalhoGrupo), texto);
                if (!secoesExportacao().contains(secao))
                    marca(r, QStringLiteral("secao"), QStringLiteral("seção desconhecida"));
                // Opening a group while another is still open reports the unclosed one, and the
                // new group then becomes the open one.
                if (!secaoAberta.isEmpty())
                    r.problemas << QStringLiteral("grupo %1 anterior sem rodapé").arg(secaoAberta);
                secaoAberta = secao;
            } else if (nivel == u'9') {
                r.tipo = QStringLiteral("9");
                r.secao = secao;
                leCampos(r, layoutRegistro(TipoRegistro::RodapeGrupo), texto);
                if (secaoAberta.isEmpty())
                    r.problemas << QStringLiteral("rodapé de grupo sem cabeçalho");
                else if (secao != secaoAberta)
                    marca(r, QStringLiteral("secao"), QStringLiteral("o grupo aberto é %1").arg(secaoAberta));
                // The open group closes and the group count grows even when the section did not
                // match or no group was open.
                secaoAberta.clear();
                ++inspecao.grupos;
            } else if (nivel == u'1') {
                r.secao = secao;
                // Position 8 holds the detail type; the section and the type together choose the
                // layout.
                r.tipo = texto.size() > 7 ? QString(texto.at(7)) : QString();
                // Every level-'1' record counts as a detail, including those whose type has no
                // layout.
                ++inspecao.detalhes;
                const LayoutRegistro* layout = r.tipo.isEmpty() ? nullptr : layoutDetalhe(secao, r.tipo.at(0));
                if (layout)
                    leCampos(r, *layout, texto);
                else
                    r.problemas << QStringLiteral("registro de tipo desconhecido: seção \"%1\", tipo \"%2\"")
                                       .arg(secao, r.tipo);
                if (secaoAberta.isEmpty())
                    r.problemas << QStringLiteral("registro de detalhe fora de um grupo");
                else if (secao != secaoAberta)
                    r.problemas << QStringLiteral("registro da seção %1 dentro de um grupo %2").arg(secao, secaoAberta);
            } else {
                r.problemas << QStringLiteral("nível de registro desconhecido");
            }
        }
        // Every record carries the registrant and country codes of the file header.
        if (i > 0 && !r.campos.isEmpty() && valorCampo(r, QStringLiteral("registrante")) != registrante)
            marca(r, QStringLiteral("registrante"), QStringLiteral("difere do cabeçalho"));
        // The country is compared for every record after the header except details of type "1".
        // Records whose layout has no such field stay unmarked, because marca finds nothing to
        // mark.
        if (i > 0 && r.tipo != u"1" && !r.campos.isEmpty() && valorCampo(r, QStringLiteral("pais")) != pais)
            marca(r, QStringLiteral("pais"), QStringLiteral("difere do cabeçalho"));
        inspecao.registros << r;
    }
    // Fewer than two lines means there is no trailer, so the count comparison is skipped.
    if (linhas.size() < 2) {
        inspecao.problemas << QStringLiteral("O arquivo não tem rodapé.");
    } else {
        // The totals counted during the walk are compared with the trailer's figures. For example,
        // a trailer declaring 12 details for a file with 11 adds one file-level problem.
        if (inspecao.detalhesRodape != inspecao.detalhes)
            inspecao.problemas << QStringLiteral("O rodapé declara %1 registros de detalhe; o arquivo tem %2.")
                                      .arg(inspecao.detalhesRodape)
                                      .arg(inspecao.detalhes);
        if (inspecao.gruposRodape != inspecao.grupos)
            inspecao.problemas << QStringLiteral("O rodapé declara %1 grupos; o arquivo tem %2.")
                                      .arg(inspecao.gruposRodape)
                                      .arg(inspecao.grupos);
    }
    return inspecao;
}

QString relatorioInspecao(const InspecaoArquivo& inspecao)
{
    QString texto;
    texto += QStringLiteral("Linha Seção Tipo Posição Largura Campo                      Valor\n");
    for (const RegistroInspecionado& r : inspecao.registros) {
        // The widths given to arg make fixed columns: positive widths pad on the left and negative
        // widths on the right, so the rows line up under the heading.
        texto += QStringLiteral("%1 %2 (%3 posições)%4\n")
                     .arg(r.linha, 5)
                     .arg(r.descricao.isEmpty() ? QStringLiteral("registro") : r.descricao)
                     .arg(r.tamanho)
                     .arg(r.problemas.isEmpty() ? QString()
                                                : QStringLiteral("  !! ") + r.problemas.join(QStringLiteral("; ")));
        for (const CampoInspecionado& c : r.campos) {
            texto += QStringLiteral("%1 %2 %3 %4 %5 %6 [%7]%8\n")
                         .arg(r.linha, 5)
                         .arg(r.secao, -5)
                         .arg(r.tipo, -4)
                         .arg(c.posicao, 7)
                         .arg(c.largura, 7)
                         .arg(c.nome, -26)
                         .arg(c.valor)
                         .arg(c.problema.isEmpty() ? QString() : QStringLiteral("  !! ") + c.problema);
        }
    }
    texto += QStringLiteral("\nRegistros de detalhe: %1 (rodapé: %2)\nGrupos: %3 (rodapé: %4)\n")
                 .arg(inspecao.detalhes)
                 .arg(inspecao.detalhesRodape)
                 .arg(inspecao.grupos)
                 .arg(inspecao.gruposRodape);
    const QStringList problemas = inspecao.todosProblemas();
    if (problemas.isEmpty())
        texto += QStringLiteral("Nenhum problema encontrado.\n");
    else
        texto += QStringLiteral("%1 problema(s):\n").arg(problemas.size()) + problemas.join(u'\n') + u'\n';
    return texto;
}
