-- The office's master list of instrument groups. The group ids are the same
-- in the history database and in the registry. participa: whether musicians
-- of the group take part in the accompanying-musician share ('N' for the
-- professions, which are not instruments).
CREATE TEMP TABLE mestre_grupo_instrumento (
    id INTEGER PRIMARY KEY,
    nome TEXT NOT NULL UNIQUE,
    participa TEXT NOT NULL
);
INSERT INTO mestre_grupo_instrumento (id, nome, participa) VALUES
    (1, 'SOPRO', 'S'),
    (2, 'CORDAS/STRINGS', 'S'),
    (3, 'PERCUSSAO', 'S'),
    (4, 'TECLADO', 'S'),
    (5, 'SINTETIZADOR', 'S'),
    (6, 'ESPECIAIS', 'S'),
    (66, 'FLAUTA BARROCA', 'S'),
    (86, 'HAMMOND XB3', 'S'),
    (126, 'PROFISSÕES', 'N');
