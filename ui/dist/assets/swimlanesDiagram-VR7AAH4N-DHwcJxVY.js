import{c as r,s as e}from"./flowDiagram-HODETNUW-DwhhO53o.js";import{_ as a}from"./mermaid.core-DL0JSMj9.js";import"./chunk-5VM5RSS4-CgLSoLsj.js";import"./chunk-XXDRQBXY-DE7CgXC9.js";import"./chunk-POPQ4Y6H-D7Uk6y7s.js";import"./chunk-F27PBJKO-D4_Ga2fX.js";import"./reader-CerPwE2F.js";import"./appearance-DqHrfKRr.js";import"./channel-C2Wilwz0.js";var o=a(t=>`${e(t)}
  .swimlane.cluster rect {
    stroke: ${t.clusterBorder} !important;
  }
  [data-look="neo"].cluster rect {
    filter: none;
  }
`,"getStyles"),m=o,y=r({defaultLayout:"swimlane",styles:m});export{y as diagram};
