# Writes flat OpenDocument spreadsheets that LibreOffice converts into the .xlsx/.xls fixtures.
from xml.sax.saxutils import escape
NBSP='\u00a0'
def cell(v):
    if v is None: return '<table:table-cell/>'
    if isinstance(v, tuple):
        kind = v[0]
        if kind == 'date':
            return '<table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="%s"><text:p>%s</text:p></table:table-cell>' % (v[1], v[1])
        if kind == 'formula':
            return '<table:table-cell table:formula="of:=%s" office:value-type="float" office:value="%s"><text:p>%s</text:p></table:table-cell>' % (escape(v[1]), v[2], v[2])
    if isinstance(v, (int, float)):
        return '<table:table-cell office:value-type="float" office:value="%s"><text:p>%s</text:p></table:table-cell>' % (v, v)
    return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % escape(v)
def sheet(name, rows):
    out = ['<table:table table:name="%s">' % escape(name)]
    for r in rows:
        out.append('<table:table-row>' + ''.join(cell(c) for c in r) + '</table:table-row>')
    out.append('</table:table>')
    return '\n'.join(out)
def doc(sheets):
    return '''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
<number:date-style style:name="N1"><number:day/><number:text>.</number:text><number:month/><number:text>.</number:text><number:year number:style="long"/></number:date-style>
<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>
</office:automatic-styles>
<office:body><office:spreadsheet>
''' + '\n'.join(sheet(n, r) for n, r in sheets) + '''
</office:spreadsheet></office:body></office:document>
'''
P = 'ATU13585627'
declarations = [
    ('Vývoz', [
        [3, 25, 1, 0, 'O'],
        ['Notebooky', '84713000', 1234.5, 'AT', '01', 'CN', 2.5, 10, '1.1', 'EXW', '3', 'FA-1', 'prvá', P],
        ['Plasty', '39269097', '1' + NBSP + '234,50', 'de', '02', 'DE', 0.3, None, '1,1', 'exw', '3', None, None, P],
        ['Káva', '09011100', ('formula', '2+3', 5), 'AT', '01', 'DE', None, None, '1,1', 'EXW', '3', None, None, P],
        [],
        ['Nečítané', '84713000', 1, 'AT', '01', 'CN', 1, 1, '1,1', 'EXW', '3', None, None, P],
    ]),
    ('Dovoz', [
        [3, 25, 1, 1, 'P'],
        ['84713000', 500, 'DE', 'FA-2', 'zjednodušené'],
    ]),
    ('Prázdny', [[None, None, None, None, None, 'poznámka']]),
    ('Ďalší', [
        [4, 25, 1, 0, 'O'],
        ['Notebooky', '84713000', 10, 'AT', '01', 'CN', 1, 1, '1,1', 'EXW', '3', None, None, P],
    ]),
]
faults = [
    ('Hlavička', [[13, 25, 0, 5, 'X']]),
    ('Položky', [
        [3, 25, 3, 0, 'O'],
        ['Nič', '1234', 'veľa', 'AT', '01', 'CN', 1, 1, '1,1', 'EXW', '3', None, None, P],
        ['Dátum', '84713000', ('date', '2025-03-13'), 'AT', '01', 'CN', 1, 1, '1,1', 'EXW', '3', None, None, P],
        ['Chyby', '84713000', 100, 'SK', '01', 'CN', 5, None, '1,1', 'EXW', '3', None, None, 'XX123'],
    ]),
]
open('declarations.fods', 'w').write(doc(declarations))
open('faults.fods', 'w').write(doc(faults))
