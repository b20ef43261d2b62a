#!/usr/bin/env python3
# Writes data/presentasi_kuartal.pptx, the demo drive's quarterly presentation: a small but whole
# presentation (two slides over one master, layout and theme) that an office viewer opens.
# Usage: make_office_fixtures.py <output.pptx>
import zipfile, sys
P='http://schemas.openxmlformats.org/presentationml/2006/main'
A='http://schemas.openxmlformats.org/drawingml/2006/main'
R='http://schemas.openxmlformats.org/officeDocument/2006/relationships'
REL='http://schemas.openxmlformats.org/package/2006/relationships'
H='<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
def rels(items):
    return H+f'<Relationships xmlns="{REL}">'+''.join(f'<Relationship Id="{i}" Type="{R}/{t}" Target="{g}"/>' for i,t,g in items)+'</Relationships>'
ct=H+'''<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/ppt/presentation.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml"/><Override PartName="/ppt/slideMasters/slideMaster1.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml"/><Override PartName="/ppt/slideLayouts/slideLayout1.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.slideLayout+xml"/><Override PartName="/ppt/slides/slide1.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.slide+xml"/><Override PartName="/ppt/slides/slide2.xml" ContentType="application/vnd.openxmlformats-officedocument.presentationml.slide+xml"/><Override PartName="/ppt/theme/theme1.xml" ContentType="application/vnd.openxmlformats-officedocument.theme+xml"/></Types>'''
grp='<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="0" cy="0"/><a:chOff x="0" y="0"/><a:chExt cx="0" cy="0"/></a:xfrm></p:grpSpPr>'
def box(i, name, y, h, size, lines, bold=False):
    b=' b="1"' if bold else ''
    paras=''.join(f'<a:p><a:r><a:rPr lang="id-ID" sz="{size}"{b}/><a:t>{t}</a:t></a:r></a:p>' for t in lines)
    return f'<p:sp><p:nvSpPr><p:cNvPr id="{i}" name="{name}"/><p:cNvSpPr txBox="1"/><p:nvPr/></p:nvSpPr><p:spPr><a:xfrm><a:off x="685800" y="{y}"/><a:ext cx="10820400" cy="{h}"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></p:spPr><p:txBody><a:bodyPr wrap="square"/><a:lstStyle/>{paras}</p:txBody></p:sp>'
def slide(title, lines):
    return H+f'<p:sld xmlns:a="{A}" xmlns:r="{R}" xmlns:p="{P}"><p:cSld><p:spTree>{grp}{box(2,"Judul",457200,1143000,4000,[title],True)}{box(3,"Isi",1828800,4114800,2400,lines)}</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>'
pres=H+f'<p:presentation xmlns:a="{A}" xmlns:r="{R}" xmlns:p="{P}"><p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst><p:sldIdLst><p:sldId id="256" r:id="rId2"/><p:sldId id="257" r:id="rId3"/></p:sldIdLst><p:sldSz cx="12192000" cy="6858000"/><p:notesSz cx="6858000" cy="9144000"/></p:presentation>'
master=H+f'<p:sldMaster xmlns:a="{A}" xmlns:r="{R}" xmlns:p="{P}"><p:cSld><p:spTree>{grp}</p:spTree></p:cSld><p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3" accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/><p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/></p:sldLayoutIdLst></p:sldMaster>'
layout=H+f'<p:sldLayout xmlns:a="{A}" xmlns:r="{R}" xmlns:p="{P}" type="blank" preserve="1"><p:cSld name="Kosong"><p:spTree>{grp}</p:spTree></p:cSld><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>'
def clr(n,v): return f'<a:{n}><a:srgbClr val="{v}"/></a:{n}>'
fill='<a:solidFill><a:schemeClr val="phClr"/></a:solidFill>'
LN='<a:ln w="9525">'+fill+'</a:ln>'
theme=H+f'<a:theme xmlns:a="{A}" name="Velto"><a:themeElements><a:clrScheme name="Velto">{clr("dk1","1C1B1A")}{clr("lt1","FFFFFF")}{clr("dk2","2B2A28")}{clr("lt2","F5F3EF")}{clr("accent1","FF451A")}{clr("accent2","85602F")}{clr("accent3","2456A5")}{clr("accent4","1F8A5B")}{clr("accent5","6A4A9A")}{clr("accent6","C2410C")}{clr("hlink","2456A5")}{clr("folHlink","6A4A9A")}</a:clrScheme><a:fontScheme name="Velto"><a:majorFont><a:latin typeface="Arial"/><a:ea typeface=""/><a:cs typeface=""/></a:majorFont><a:minorFont><a:latin typeface="Arial"/><a:ea typeface=""/><a:cs typeface=""/></a:minorFont></a:fontScheme><a:fmtScheme name="Velto"><a:fillStyleLst>{fill*3}</a:fillStyleLst><a:lnStyleLst>{LN*3}</a:lnStyleLst><a:effectStyleLst>{"<a:effectStyle><a:effectLst/></a:effectStyle>"*3}</a:effectStyleLst><a:bgFillStyleLst>{fill*3}</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>'
out=sys.argv[1]
with zipfile.ZipFile(out,'w',zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml',ct)
    z.writestr('_rels/.rels',rels([('rId1','officeDocument','ppt/presentation.xml')]))
    z.writestr('ppt/presentation.xml',pres)
    z.writestr('ppt/_rels/presentation.xml.rels',rels([('rId1','slideMaster','slideMasters/slideMaster1.xml'),('rId2','slide','slides/slide1.xml'),('rId3','slide','slides/slide2.xml'),('rId4','theme','theme/theme1.xml')]))
    z.writestr('ppt/slideMasters/slideMaster1.xml',master)
    z.writestr('ppt/slideMasters/_rels/slideMaster1.xml.rels',rels([('rId1','slideLayout','../slideLayouts/slideLayout1.xml'),('rId2','theme','../theme/theme1.xml')]))
    z.writestr('ppt/slideLayouts/slideLayout1.xml',layout)
    z.writestr('ppt/slideLayouts/_rels/slideLayout1.xml.rels',rels([('rId1','slideMaster','../slideMasters/slideMaster1.xml')]))
    z.writestr('ppt/slides/slide1.xml',slide('Presentasi Kuartal IV',['PT Velto Duz Indonesia','Pendapatan dan biaya Oktober–Desember']))
    z.writestr('ppt/slides/_rels/slide1.xml.rels',rels([('rId1','slideLayout','../slideLayouts/slideLayout1.xml')]))
    z.writestr('ppt/slides/slide2.xml',slide('Ringkasan',['Pendapatan naik 8% dari kuartal lalu','Biaya operasional turun 3%','Projek Renovasi Kantor Pusat selesai Januari']))
    z.writestr('ppt/slides/_rels/slide2.xml.rels',rels([('rId1','slideLayout','../slideLayouts/slideLayout1.xml')]))
