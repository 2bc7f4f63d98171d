-- The office's master list of the kinds of collective, by its own code. The
-- history database carries it as it is; the lookup database numbers the
-- kinds 1 to 14 in this order, the ids the upgrade of older databases gives
-- them from the counter "ID_COLETIVO_TIPO".
CREATE TEMP TABLE mestre_coletivo_tipo (
    codigo INTEGER PRIMARY KEY,
    descricao TEXT NOT NULL UNIQUE
);
INSERT INTO mestre_coletivo_tipo (codigo, descricao) VALUES
    (0, 'INDEFINIDO'),
    (1, 'GRUPO'),
    (2, 'BANDA'),
    (3, 'DUPLA'),
    (4, 'TRIO'),
    (5, 'QUARTETO'),
    (6, 'CONJUNTO'),
    (7, 'BLOCO'),
    (8, 'CORAL'),
    (9, 'CORO'),
    (10, 'ORQUESTRA'),
    (11, 'QUINTETO'),
    (12, 'SEXTETO'),
    (13, 'G.R.E.S.');
